#include "app/event_file.h"

#include "app/json_text.h"

namespace app {

EventFile::EventFile(const std::filesystem::path& file) : out_(Output::create(file, "the events")) {}

void EventFile::onEvent(const engine::Event& event) {
  if (*out_) *out_ << jsonText(engine::eventToJson(event)) << '\n';
}

}  // namespace app
