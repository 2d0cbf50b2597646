/*
 * Redraws one terminal line by returning to its start and clearing it, so a shorter text leaves no
 * remains of a longer one.
 */
#include "app/progress.h"

#include <fmt/format.h>

namespace app {

Progress::Progress(std::ostream& out, double totalSeconds, bool enabled)
    : out_(out), total_(totalSeconds), enabled_(enabled) {}

void Progress::update(double simulatedSeconds) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - drawn_ < std::chrono::milliseconds(100)) return;
  drawn_ = now;
  const double wall = std::chrono::duration<double>(now - started_).count();
  // 30 simulated seconds after 2 of wall time show as 15.0x; zero wall time shows 0.
  const double speed = wall > 0 ? simulatedSeconds / wall : 0;
  out_ << fmt::format("\r\033[K  {:.1f} / {:.1f} s simulated   {:.1f}x real time", simulatedSeconds, total_, speed)
       << std::flush;
}

void Progress::finish() {
  if (enabled_) out_ << "\r\033[K" << std::flush;
}

}  // namespace app
