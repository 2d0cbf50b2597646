/*
 * Plays one named state at a time and keeps the one before it only as a name and a falling weight.
 * Entering a state resets the clock and counts up `entries_`; `advance`, called by the animation
 * system, moves the clock, fires the events it passed and hands leftover time to the next state.
 * An event may itself play a state or swap the controller, so `advance` compares `entries_` after
 * each event and gives up the step if it changed.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/animation/animation_system.h"
#include "platform/animation/event_window.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

// State times are sums of float steps; an event at 1.0 must not slip a frame because the sum
// reads 0.9999999. Every step's window is shifted by the same slack, so windows still tile.
constexpr double kSlack = 1e-6;

template <class Map, class V>
V valueOr(const Map& map, Name key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

void Animator::awake() { scene().system<AnimationSystem>().add(*this); }

void Animator::start() {
  // The animation system skips animators that haven't started, so a state played earlier waits at
  // time 0 until this is set.
  started_ = true;
  if (!find(state_)) enterDefault();  // unless something was played before the first frame
}

// Asking for the current state again is ignored, even when it is holding at its end; `restart` is
// the way to rewind it.
void Animator::play(std::string state) {
  if (state == state_ && find(state)) return;
  restart(state);
}

// An unknown name leaves the current state and any running fade untouched.
void Animator::restart(std::string_view state) {
  const AnimationState* s = find(state);
  if (!s) {
    log().warn("{}: the animator has no state '{}' to play", object().path(), state);
    return;
  }
  endFade();
  enter(*s);
}

void Animator::crossFade(std::string_view state, float seconds) {
  const AnimationState* s = find(state);
  if (!s) {
    log().warn("{}: the animator has no state '{}' to cross-fade to", object().path(), state);
    return;
  }
  if (state == state_) return;
  // The old name must be saved before `enter` overwrites it. Only one fade exists at a time: going
  // from A to B and then to C midway drops A at once and fades B from weight 1.
  std::string from = std::move(state_);
  enter(*s);
  endFade();
  if (seconds > 0 && !from.empty()) {
    fading_ = std::move(from);
    fadeWeight_ = 1;
    fadeSeconds_ = seconds;
  }
}

// Clears the override as well, since one with a base of its own would go on supplying the states
// in place of the replacement.
void Animator::setController(Ref<AnimatorController> replacement) {
  controller = replacement;
  overrideController.reset();
  adoptController();
}

// A base brought by the override is also written to `controller`, so removing the override later
// falls back to that base and not to the earlier controller.
void Animator::setOverride(Ref<OverrideController> replacement) {
  overrideController = replacement;
  if (const OverrideController* o = replacement.get(); o && o->base) controller = o->base;
  adoptController();
}

void Animator::adoptController() {
  endFade();
  ++entries_;  // a step in progress holds the old controller's events: it must end
  // A state whose name exists in the new controller carries on from its current time; otherwise
  // the default state starts.
  if (!find(state_)) enterDefault();
}

float Animator::getFloat(Name parameter) const { return valueOr(floats_, parameter, 0.0f); }
int Animator::getInteger(Name parameter) const { return valueOr(integers_, parameter, 0); }
bool Animator::getBool(Name parameter) const { return valueOr(bools_, parameter, false); }

// Searches floats, then integers, then bools, so a name set in more than one map gives the first
// match. A name never set gives `monostate`.
std::variant<std::monostate, float, int, bool> Animator::parameter(Name name) const {
  if (auto it = floats_.find(name); it != floats_.end()) return it->second;
  if (auto it = integers_.find(name); it != integers_.end()) return it->second;
  if (auto it = bools_.find(name); it != bools_.end()) return it->second;
  return {};
}

float Animator::normalizedTime() const {
  const AnimationState* s = find(state_);
  if (!s) return 0;
  // A looping state's clock is not wrapped: 3 seconds into a 2-second loop this gives 1.5. A state
  // without length counts as finished.
  return s->length > 0 ? static_cast<float>(time_ / s->length) : 1;
}

const AnimatorController* Animator::base() const {
  const OverrideController* over = overrideController.get();
  return over && over->base ? over->base.get() : controller.get();
}

const AnimationState* Animator::find(std::string_view state) const {
  return findState(base(), overrideController.get(), state);
}

void Animator::enter(const AnimationState& state) {
  state_ = state.name;
  time_ = 0;
  fresh_ = true;
  ++entries_;
  report(*this, event::animationState, {{"state", state.name}});
}

void Animator::enterDefault() {
  endFade();
  const AnimatorController* states = base();
  if (const AnimationState* s = states ? defaultStateOf(*states) : nullptr) {
    enter(*s);
    return;
  }
  // With no default state the animator has nothing to play, but the count still rises so that a
  // step in progress ends.
  state_.clear();
  time_ = 0;
  fresh_ = false;
  ++entries_;
}

void Animator::endFade() {
  fading_.clear();
  fadeWeight_ = 0;
  fadeSeconds_ = 0;
}

float Animator::rateOf(const AnimationState& state) const {
  // The controller declares no parameter defaults; a speed parameter never set plays at 1
  // rather than freezing the state.
  float multiplier = 1;
  if (!state.speedParameter.empty()) multiplier = valueOr(floats_, Name(state.speedParameter), 1.0f);
  // Negative factors count as 0 and hold the state. Speed 2 with a parameter of 0.5 gives 1.
  return std::max(0.0f, speed) * std::max(0.0f, multiplier);
}

void Animator::advance(float dt) {
  if (!fading_.empty()) {
    // A fade follows `speed` but not the state's speed parameter. At speed 1, a 0.5-second fade
    // with frames of 0.1 loses 0.2 a step and ends on the fifth.
    const double clock = static_cast<double>(dt) * std::max(0.0f, speed);
    fadeWeight_ -= fadeSeconds_ > 0 ? static_cast<float>(clock / fadeSeconds_) : 1.0f;
    if (fadeWeight_ <= kSlack) endFade();
  }
  const AnimationState* s = find(state_);
  if (!s) {  // the controller field was written directly: start over in its default state
    enterDefault();
    s = find(state_);
  }
  double left = dt;  // frame seconds not yet played
  size_t instantHops = 0;
  while (s) {
    // Read afresh on each pass, because the loop's own `enter` counts up too; only a change made
    // during the events then stops the step.
    const uint64_t entry = entries_;
    const double rate = rateOf(*s);
    const double length = std::max(0.0f, s->length);
    const bool loop = s->loop && length > 0;
    const double before = time_;
    const double reached = before + left * rate;
    const bool ended = !loop && reached + kSlack >= length;
    // A state that has ended rests exactly at its length, so while it holds there the window is
    // empty and its last events don't fire again.
    time_ = ended ? length : reached;
    // A first window starts at -1 to take in an event at time 0. Later ones start where the last
    // ended: a step from 0.5 to 0.6 covers 0.500001 to 0.600001.
    const double from = fresh_ ? -1.0 : before + kSlack;
    fresh_ = false;
    const bool whole = fireEvents(s->events, length, loop, from, time_ + kSlack, [&](const AnimationEvent& e) {
      object().sendMessage(e.operation);
      return entries_ == entry && isActiveAndEnabled();
    });
    // A next state the controller lacks leaves this one holding at its end.
    if (!whole || !ended || s->next.empty()) return;
    const AnimationState* next = find(s->next);
    if (!next) return;
    // Converts state time back to frame time: at rate 2, with the clock at 0.9 of a length of 1
    // and 0.1 seconds left, this state uses 0.05 and the next gets 0.05.
    const double spent = rate > 0 ? std::max(0.0, length - before) / rate : 0;
    left = std::max(0.0, left - spent);
    // States that end the moment they start could pass the step round a ring for ever.
    if (spent <= 0 && ++instantHops > base()->states.size()) return;
    enter(*next);
    s = next;
  }
}

void registerAnimatorTypes(TypeRegistry& registry) {
  registry.add<Animator>("Animator")
      .field("controller", &Animator::controller, "the states it plays; without one it stays still")
      .field("overrideController", &Animator::overrideController,
             "When set, its base supplies the states and its entries replace the states they name.")
      .field("applyRootMotion", &Animator::applyRootMotion,
             "the game's flag for motion carried by the clips; headless, only kept")
      .field("speed", &Animator::speed, "scales every state and cross-fade; zero or less holds them")
      .field("state", &Animator::state_, "the current state; empty until one plays")
      .field("fadingState", &Animator::fading_, "the state fading out; empty when no fade runs")
      .field("fadeWeight", &Animator::fadeWeight_, "of the fading state, from 1 at the start of the fade to 0")
      .op("play", &Animator::play)
      .op("setTrigger", &Animator::setTrigger)
      .op("resetTrigger", &Animator::resetTrigger);
}

}  // namespace engine
