#pragma once
// Which animation events a step of state time passes over.
#include <functional>
#include <vector>

#include "platform/core/assets.h"

namespace engine {

// Calls `fire` for every event whose time lies in (from, to] of state time, in time order
// (events at the same time in list order). A looping state repeats its events each cycle of
// `length`; event times are clamped to the clip. Returns false as soon as `fire` does, which
// is how a listener that changes the animator ends the rest of the step.
bool fireEvents(const std::vector<AnimationEvent>& events, double length, bool loop, double from, double to,
                const std::function<bool(const AnimationEvent&)>& fire);

}  // namespace engine
