/*
 * Follows each pointer from going down inside the rectangle until it lifts. pollPointers first
 * takes in new touches and the mouse through press, then updates the positions in held_ and drops
 * the lifted ones. held_ is the state both halves share: a pointer in it gets no second down, and
 * only pointers in it get an up.
 */
#include "platform/ui/pointer_area.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

const Name kMouse0("Mouse0");

const Touch* touchWithFinger(const std::vector<Touch>& touches, int fingerId) {
  for (const Touch& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace

// Where two areas meet at x = 100, that x falls to the right-hand one alone.
bool PointerArea::contains(Vec2 p) const {
  return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
}

bool PointerArea::holds(int pointerId) const {
  return std::any_of(held_.begin(), held_.end(), [&](const PointerEvent& e) { return e.pointerId == pointerId; });
}

void PointerArea::press(int pointerId, Vec2 at) {
  held_.push_back({pointerId, at});
  onPointerDown(held_.back());
}

void PointerArea::pollPointers() {
  const Input& in = input();
  if (widgetWorks(*this)) {  // under a disabled canvas no pointer goes down, but held ones lift
    for (const Touch& t : in.touches())
      if (t.phase == Touch::Phase::Began && contains(t.position) && !holds(t.fingerId)) press(t.fingerId, t.position);
    if (in.getButtonDown(kMouse0) && contains(in.mousePosition()) && !holds(kMousePointerId))
      press(kMousePointerId, in.mousePosition());
  }

  // Released pointers leave the list before their event, so a handler sees the area as it is.
  std::vector<PointerEvent> released;
  std::erase_if(held_, [&](PointerEvent& e) {
    bool lifted;
    if (e.pointerId == kMousePointerId) {
      e.position = in.mousePosition();
      // If the button is already up in the poll that saw it go down, both events come from that
      // same poll.
      lifted = !in.getButton(kMouse0);
    } else {
      const Touch* t = touchWithFinger(in.touches(), e.pointerId);
      // A vanished finger keeps the position from the last poll that saw it, and its release
      // reports that.
      if (t) e.position = t->position;
      lifted = !t || t->phase == Touch::Phase::Ended || t->phase == Touch::Phase::Canceled;
    }
    if (lifted) released.push_back(e);
    return lifted;
  });
  for (const PointerEvent& e : released) onPointerUp(e);
}

void registerPointerAreaTypes(TypeRegistry& registry) {
  registry.add<PointerArea>("PointerArea")
      .field("position", &PointerArea::position, "lower-left corner, screen pixels")
      .field("size", &PointerArea::size, "screen pixels").atLeast(0);
}

}  // namespace engine
