/*
 * Splits a step of state time into the cycles it touches and scans each cycle's events in turn.
 * The window leaves out its start and takes in its end, so steps laid end to end do not fire an
 * event twice at their seam, and a `from` below 0 lets events at 0 fire.
 */
#include "platform/animation/event_window.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The inner max keeps the upper bound from falling below the lower, which std::clamp does not
// allow.
double clipTime(const AnimationEvent& e, double length) {
  return std::clamp(static_cast<double>(e.time), 0.0, std::max(0.0, length));
}

// Fires one cycle's events that fall in the window, in time order, without sorting a copy:
// each round picks the earliest event after the one fired last.
bool fireCycle(const std::vector<AnimationEvent>& events, double length, double cycleStart, double from, double to,
               const std::function<bool(const AnimationEvent&)>& fire) {
  const size_t none = events.size();
  size_t last = none;
  for (;;) {
    size_t best = none;
    for (size_t i = 0; i < events.size(); ++i) {
      const double at = cycleStart + clipTime(events[i], length);
      if (at <= from || at > to) continue;
      // Time first, then index: events at the same time keep list order, and none is taken twice.
      const auto key = std::pair(clipTime(events[i], length), i);
      if (last != none && key <= std::pair(clipTime(events[last], length), last)) continue;
      if (best == none || key < std::pair(clipTime(events[best], length), best)) best = i;
    }
    if (best == none) return true;
    if (!fire(events[best])) return false;
    last = best;
  }
}

}  // namespace

bool fireEvents(const std::vector<AnimationEvent>& events, double length, bool loop, double from, double to,
                const std::function<bool(const AnimationEvent&)>& fire) {
  if (events.empty() || to <= from) return true;
  // A looping state of length 0 would divide by zero below and never leave the loop, so it is
  // scanned as a single cycle.
  if (!loop || length <= 0) return fireCycle(events, length, 0, from, to, fire);
  // With length 2 and a step from 1.5 to 4.25, cycles 0, 1 and 2 are scanned, so an event at 0.25
  // fires at 2.25 and 4.25.
  for (double cycle = std::max(0.0, std::floor(from / length)); cycle * length <= to; ++cycle)
    if (!fireCycle(events, length, cycle * length, from, to, fire)) return false;
  return true;
}

}  // namespace engine
