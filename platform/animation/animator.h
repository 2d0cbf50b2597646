#pragma once
// The animator: plays the states of an animation controller, cross-fades between them, holds
// parameters, and delivers each state's events to the components of its object.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/animation/state_lookup.h"
#include "platform/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  Ref<AnimatorController> controller;  // the states it plays; without one it stays still
  // When set, its base supplies the states and its entries replace the states they name.
  Ref<OverrideController> overrideController;
  bool applyRootMotion = false;  // the game's flag for motion carried by the clips; headless, only kept
  float speed = 1;               // scales every state and cross-fade; zero or less holds them

  // Restarts `state` from its beginning, unless it is the state playing now: playing the
  // state already playing keeps it playing (held at its end, if it has ended). Operations
  // called by name take their text by value.
  void play(std::string state);
  // Starts `state` from its beginning even when it is the state playing now: its time goes
  // back to 0, its events at 0 fire again, and a running fade ends.
  void restart(std::string_view state);
  // `state` becomes the current state at once, for queries and events; the state it replaces
  // fades out over `seconds` of animator time. Cross-fading to the current state does
  // nothing, and a fade already running into it keeps its timing.
  void crossFade(std::string_view state, float seconds);
  // The current state carries over, with its time, when the new controller has a state of
  // that name; otherwise the new controller's default state starts. A running fade ends.
  void setController(Ref<AnimatorController> replacement);
  void setOverride(Ref<OverrideController> replacement);

  void setFloat(Name parameter, float value) { floats_[parameter] = value; }
  float getFloat(Name parameter) const;
  void setInteger(Name parameter, int value) { integers_[parameter] = value; }
  int getInteger(Name parameter) const;
  void setBool(Name parameter, bool value) { bools_[parameter] = value; }
  bool getBool(Name parameter) const;
  // Our controllers have no conditional transitions, so a trigger stays set until reset.
  void setTrigger(std::string parameter) { setBool(parameter, true); }
  void resetTrigger(std::string parameter) { setBool(parameter, false); }
  // A parameter by name, looked for among the floats, then the integers, then the bools;
  // monostate when never set.
  std::variant<std::monostate, float, int, bool> parameter(Name name) const;

  const std::string& currentState() const { return state_; }
  bool isPlaying(std::string_view state) const { return !state_.empty() && state_ == state; }
  // Seconds into the current state over its length; past 1 on later cycles of a loop.
  float normalizedTime() const;
  // The state fading out and its weight (1 at the start of the fade, falling to 0); empty and
  // 0 when no fade runs.
  const std::string& fadingState() const { return fading_; }
  float fadeWeight() const { return fadeWeight_; }

  void awake() override;
  void start() override;

 private:
  friend class AnimationSystem;
  friend void registerAnimatorTypes(TypeRegistry& registry);

  // The controller whose states play: the override's base when it has one.
  const AnimatorController* base() const;
  const AnimationState* find(std::string_view state) const;
  void enter(const AnimationState& state);
  void enterDefault();
  void adoptController();
  void endFade();
  float rateOf(const AnimationState& state) const;
  // One frame of animator time: the fade, the current state and its events, and the states
  // that follow it when it ends within the step.
  void advance(float dt);

  // What the animator is doing; schema fields too, so traces and inspect can show them.
  std::string state_;     // the current state; empty until one plays
  std::string fading_;    // the state fading out; empty when no fade runs
  float fadeWeight_ = 0;  // of the fading state, from 1 at the start of the fade to 0

  double time_ = 0;  // seconds into the state, counting every cycle of a loop
  float fadeSeconds_ = 0;
  // Entered and not yet stepped: its events at time 0 are still due. A state given before the
  // first step (by a scene file, or copied with its object) starts from its beginning too.
  bool fresh_ = true;
  bool started_ = false;
  uint64_t entries_ = 0;  // counts state entries and controller swaps, so a step sees them
  std::map<Name, float> floats_;
  std::map<Name, int> integers_;
  std::map<Name, bool> bools_;
};

void registerAnimatorTypes(TypeRegistry& registry);

}  // namespace engine
