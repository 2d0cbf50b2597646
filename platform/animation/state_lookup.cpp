/*
 * Looks a state up by name, override first, and picks the state a controller starts in.
 */
#include "platform/animation/state_lookup.h"

namespace engine {

const AnimationState* findState(const AnimatorController* base, const OverrideController* over, std::string_view name) {
  const AnimationState* state = base ? base->find(name) : nullptr;
  // An override entry counts only when the base has the name too; otherwise the result is null.
  if (state && over)
    for (const AnimationState& o : over->overrides)
      if (o.name == name) return &o;
  return state;
}

const AnimationState* defaultStateOf(const AnimatorController& controller) {
  // The result is null only when the controller has no states.
  if (const AnimationState* s = controller.find(controller.defaultState)) return s;
  return controller.states.empty() ? nullptr : &controller.states.front();
}

}  // namespace engine
