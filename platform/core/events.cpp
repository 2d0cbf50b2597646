/*
 * Turns what a caller reports into one Event and hands it to the listeners in turn. When somebody
 * listens, deliver stamps the clock's time and frame on the stream's single Event, turns the
 * borrowed arguments into owned values and calls the listeners. The typed readers all look a field
 * up through find, and eventToJson writes the same fields out behind the event's own four.
 */
#include "platform/core/events.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/field_json.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"

namespace engine {

const EventValue* Event::find(std::string_view name) const {
  for (const EventField& f : fields)
    if (f.name == name) return &f.value;
  return nullptr;
}

std::string Event::text(std::string_view name) const {
  const EventValue* v = find(name);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

// Integers, floats and doubles widen to double; a bool or a text reads as 0, just like a missing
// field.
double Event::number(std::string_view name) const {
  const EventValue* v = find(name);
  if (!v) return 0;
  if (const auto* i = std::get_if<long long>(v)) return static_cast<double>(*i);
  if (const auto* f = std::get_if<float>(v)) return *f;
  if (const auto* d = std::get_if<double>(v)) return *d;
  return 0;
}

bool Event::flag(std::string_view name) const {
  const EventValue* v = find(name);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b && *b;
}

nlohmann::ordered_json eventToJson(const Event& event) {
  nlohmann::ordered_json j = {
      {"t", floatToJson(event.time)}, {"frame", event.frame}, {"kind", event.kind}, {"object", event.object}};
  // Assigning by key replaces an entry that is already there, so a field named t, frame, kind or
  // object would overwrite the event's own value.
  for (const EventField& f : event.fields)
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
            j[std::string(f.name)] = floatToJson(v);
          else
            j[std::string(f.name)] = v;
        },
        f.value);
  return j;
}

void EventStream::listen(EventListener& listener) {
  // A listener is kept once however often it is added, so it is told of an event once and a single
  // stopListening removes it.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void EventStream::stopListening(EventListener& listener) { std::erase(listeners_, &listener); }

namespace {
std::string pathOf(const SceneObject* object) { return object ? object->path() : std::string(); }
}  // namespace

void EventStream::deliver(std::string_view kind, const SceneObject* at, std::initializer_list<EventArg> fields) {
  event_.time = clock_.time();
  event_.frame = clock_.frameCount();
  event_.kind = kind;
  event_.object = pathOf(at);
  // Clearing keeps the vector's capacity, so later events can reuse it.
  event_.fields.clear();
  for (const EventArg& arg : fields) {
    EventValue value = std::visit(
        [](const auto& v) -> EventValue {
          using V = std::decay_t<decltype(v)>;
          // The view may point at text that dies with the report call, so the event takes its own
          // copy.
          if constexpr (std::is_same_v<V, std::string_view>)
            return std::string(v);
          else if constexpr (std::is_same_v<V, const SceneObject*>)
            return pathOf(v);
          else if constexpr (std::is_same_v<V, Ref<SceneObject>>)
            return pathOf(v.get());
          else
            return v;
        },
        arg.value_);
    event_.fields.push_back({arg.name_, std::move(value)});
  }
  // Listeners all get a reference to the one reused event; its contents last until the next
  // delivery, so a listener that wants to keep them must copy them.
  for (EventListener* listener : listeners_) listener->onEvent(event_);
}

void report(const Component& source, std::string_view kind, std::initializer_list<EventArg> fields) {
  EventStream& events = source.runtime().events();
  if (events.listening()) events.report(kind, &source.object(), fields);
}

}  // namespace engine
