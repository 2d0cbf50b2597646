#pragma once
// `--events FILE`: every event of the run as one JSON object per line (platform/core/events.h
// names the fields). Losing lines silently would make the file lie, so a write that fails is an
// error: the run checks `check()` after each frame and `close()` at the end.
#include <filesystem>
#include <fstream>

#include "platform/core/events.h"

namespace app {

class EventFile : public engine::EventListener {
 public:
  // Throws CommandError when the file cannot be opened for writing.
  explicit EventFile(std::filesystem::path file);

  void onEvent(const engine::Event& event) override;
  // Throws CommandError once a write has failed.
  void check() const;
  // Flushes and closes the file; throws CommandError if that, or any write before, failed.
  void close();

 private:
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace app
