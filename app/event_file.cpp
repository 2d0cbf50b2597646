/*
 * Writes events as JSON lines; onEvent stays silent on failure, and check and close turn a failed
 * stream into a CommandError.
 */
#include "app/event_file.h"

#include "app/errors.h"

namespace app {

EventFile::EventFile(std::filesystem::path file) : file_(std::move(file)), out_(file_) {
  if (!out_) throw CommandError(file_.string() + ": cannot write the events");
}

void EventFile::onEvent(const engine::Event& event) {
  if (out_) out_ << engine::eventToJson(event).dump() << '\n';
}

void EventFile::check() const {
  if (!out_) throw CommandError(file_.string() + ": writing the events failed; the file is incomplete");
}

void EventFile::close() {
  check();
  // Closing flushes buffered lines, which can fail too, hence the second check.
  out_.close();
  check();
}

}  // namespace app
