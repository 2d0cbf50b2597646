#pragma once
// The live progress line of a run on a terminal: simulated time against the total and the
// speed against real time, redrawn in place at most ten times a second of wall time.
#include <chrono>
#include <ostream>

namespace app {

class Progress {
 public:
  // Draws nothing unless `enabled` (the caller checks that stderr is a terminal).
  Progress(std::ostream& out, double totalSeconds, bool enabled);
  void update(double simulatedSeconds);
  // Clears the line so the summary starts on a clean one.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& out_;
  double total_;
  bool enabled_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point drawn_{};
};

}  // namespace app
