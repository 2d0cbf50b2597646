#pragma once
// A screen area the player drags a finger on to turn the view: it reports how far the pointer
// moved since the last frame.
#include "platform/ui/pointer_area.h"

namespace isledrop {

class FixedTouchField : public engine::PointerArea {
 public:
  engine::Vec2 TouchDist{0, 0};   // screen pixels moved since the last frame; zero while up
  engine::Vec2 PointerOld{0, 0};  // pointer position at the last frame, screen pixels
  int PointerId = 0;              // the finger that went down on the area; -1 the mouse
  bool Pressed = false;           // a pointer is down on the area

  void update() override;

 protected:
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

 private:
  void measure(engine::Vec2 now);
};

void registerFixedTouchFieldTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
