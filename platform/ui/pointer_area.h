#pragma once
// A screen rectangle that turns the frame's touches and mouse into pointer-down and
// pointer-up events, the way interface widgets expect them from a touch screen.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// Touches report their finger id; the mouse reports this one.
inline constexpr int kMousePointerId = -1;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0, 0};  // screen pixels
};

class PointerArea : public Component {
 public:
  Vec2 position{0, 0};  // lower-left corner, screen pixels
  Vec2 size{0, 0};      // screen pixels

  // Lower and left edges belong to the area, upper and right ones do not.
  bool contains(Vec2 point) const;

  void update() override { pollPointers(); }

 protected:
  // Downs of touches that began on the area and of the mouse pressed over it, then the
  // releases of the pointers it holds. A pointer is released where it is lifted, inside the
  // area or not; a finger that vanishes from the touch list counts as lifted.
  void pollPointers();
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}

 private:
  bool holds(int pointerId) const;
  void press(int pointerId, Vec2 at);

  std::vector<PointerEvent> held_;  // each with the last position seen
};

void registerPointerAreaTypes(TypeRegistry& registry);

}  // namespace engine
