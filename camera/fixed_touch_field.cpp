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

void registerFixedTouchFieldTypes(engine::TypeRegistry& registry) {
  registry.add<FixedTouchField>("FixedTouchField")
      .base<engine::PointerArea>()
      .field("TouchDist", &FixedTouchField::TouchDist, "screen pixels moved since the last frame; zero while up")
      .field("PointerOld", &FixedTouchField::PointerOld, "pointer position at the last frame, screen pixels")
      .field("PointerId", &FixedTouchField::PointerId, "the finger that went down on the area; -1 the mouse")
      .field("Pressed", &FixedTouchField::Pressed, "a pointer is down on the area");
}

}  // namespace isledrop
