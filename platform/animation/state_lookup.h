#pragma once
// Finding a state by name, through an override controller when there is one.
#include <string_view>

#include "platform/core/assets.h"

namespace engine {

// The override's entry for `name` when it has one, else the base's state. An entry is a whole
// state: the scene reader starts it from the base's, so it keeps whatever it does not change.
const AnimationState* findState(const AnimatorController* base, const OverrideController* over, std::string_view name);

// The state a controller starts in: its default state, or its first when it names none it has.
const AnimationState* defaultStateOf(const AnimatorController& controller);

}  // namespace engine
