#include "camera/fixed_touch_field.h"

#include "platform/core/input.h"

namespace isledrop {

void FixedTouchField::onPointerDown(const engine::PointerEvent& event) {
  Pressed = true;
  PointerId = event.pointerId;
  PointerOld = event.position;
}

void FixedTouchField::onPointerUp(const engine::PointerEvent&) { Pressed = false; }

void FixedTouchField::update() {
  pollPointers();
  if (!Pressed) {
    TouchDist = {0, 0};
    return;
  }
  // The touch list is indexed by the pointer id itself; the mouse (id -1) and an id the list
  // has no slot for any more measure the mouse instead.
  const auto& touches = input().touches();
  if (PointerId >= 0 && PointerId < static_cast<int>(touches.size()))
    measure(touches[PointerId].position);
  else
    measure(input().mousePosition());
}

void FixedTouchField::measure(engine::Vec2 now) {
  TouchDist = now - PointerOld;
  PointerOld = now;
}

}  // namespace isledrop
