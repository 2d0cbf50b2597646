#pragma once
// The game's account of what happens, told once: components and engine systems report each
// shot, hit, death, sound, state entry or store write as a small Event on the runtime's
// EventStream, and whoever wants to know (the run summary, `--events`, tests) listens.
// Nothing infers an event from side effects.
//
// Reporting costs one flag test when nobody listens: the call site hands over cheap
// EventArgs (numbers, views of texts, object pointers), and paths and texts are made only
// for a listener.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/handle.h"

namespace engine {

class Component;
class SceneObject;
class Time;

// The engine's own kinds; the game's are in core/game_events.h. A kind is a name with
// static storage, so an event keeps a view of it.
namespace event {
inline constexpr std::string_view sound = "sound";                     // clip, one_shot, volume
inline constexpr std::string_view animationState = "animation_state";  // state
inline constexpr std::string_view sceneChange = "scene_change";        // scene (the one that starts)
inline constexpr std::string_view storeWrite = "store_write";          // op, key, value
}  // namespace event

using EventValue = std::variant<bool, long long, float, double, std::string>;

struct EventField {
  std::string_view name;  // a literal at the call site
  EventValue value;
};

struct Event {
  float time = 0;  // seconds since start, as components see it in that frame
  uint64_t frame = 0;
  std::string_view kind;
  std::string object;  // the path of the object it happened on; empty for none (a store write)
  std::vector<EventField> fields;

  const EventValue* find(std::string_view name) const;
  // A missing field, or one of another type, reads as "", 0 or false.
  std::string text(std::string_view name) const;
  double number(std::string_view name) const;  // ints and floats alike
  bool flag(std::string_view name) const;
};

// {"t":..,"frame":..,"kind":..,"object":..,<fields in order>}; floats print shortest.
nlohmann::ordered_json eventToJson(const Event& event);

// One named field as a call site gives it. Objects become their paths, views become texts,
// only when the event is delivered.
class EventArg {
 public:
  EventArg(std::string_view name, bool v) : name_(name), value_(v) {}
  EventArg(std::string_view name, int v) : name_(name), value_(static_cast<long long>(v)) {}
  EventArg(std::string_view name, long long v) : name_(name), value_(v) {}
  EventArg(std::string_view name, float v) : name_(name), value_(v) {}
  EventArg(std::string_view name, double v) : name_(name), value_(v) {}
  EventArg(std::string_view name, const char* v) : name_(name), value_(std::string_view(v)) {}
  EventArg(std::string_view name, std::string_view v) : name_(name), value_(v) {}
  EventArg(std::string_view name, const std::string& v) : name_(name), value_(std::string_view(v)) {}
  // A null object gives an empty path.
  EventArg(std::string_view name, const SceneObject* v) : name_(name), value_(v) {}
  // Looked up only for a listener; an empty or stale reference gives an empty path.
  EventArg(std::string_view name, Ref<SceneObject> v) : name_(name), value_(v) {}

 private:
  friend class EventStream;
  std::string_view name_;
  std::variant<bool, long long, float, double, std::string_view, const SceneObject*, Ref<SceneObject>> value_;
};

class EventListener {
 public:
  virtual ~EventListener() = default;
  virtual void onEvent(const Event& event) = 0;
};

// Events are delivered at once, in the order they are reported, to listeners in the order
// they started listening. A listener must not report events, nor start or stop listening,
// while it is being told one.
class EventStream {
 public:
  explicit EventStream(const Time& clock) : clock_(clock) {}

  bool listening() const { return !listeners_.empty(); }
  void listen(EventListener& listener);
  void stopListening(EventListener& listener);

  // `at` may be null (nothing in the scene). The one test before anything is built:
  void report(std::string_view kind, const SceneObject* at, std::initializer_list<EventArg> fields = {}) {
    if (listening()) deliver(kind, at, fields);
  }

 private:
  void deliver(std::string_view kind, const SceneObject* at, std::initializer_list<EventArg> fields);

  const Time& clock_;
  std::vector<EventListener*> listeners_;
  Event event_;  // reused, so a warm stream allocates only for texts
};

// Listens for as long as it lives. Declared after the stream's owner and the listener, it stops
// first, so a scene torn down afterwards reports to no one.
class ScopedListener {
 public:
  ScopedListener(EventStream& stream, EventListener& listener) : stream_(stream), listener_(listener) {
    stream_.listen(listener_);
  }
  ~ScopedListener() { stream_.stopListening(listener_); }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;

 private:
  EventStream& stream_;
  EventListener& listener_;
};

// The usual form: what happened on a component's object.
void report(const Component& source, std::string_view kind, std::initializer_list<EventArg> fields = {});

}  // namespace engine
