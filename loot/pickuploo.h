#pragma once
// The pick-up button's state, shared by every loot item: one instance on the object named
// "pickuplo". The button's press and release set and clear the flag; the item that takes a
// press clears it again, so one press takes one item.
#include "platform/core/component.h"

namespace isledrop {

class pickuploo : public engine::Component {
 public:
  bool shouldpickup = false;  // the pick-up button is held down; cleared by every pickup

  void PointerDown() { shouldpickup = true; }
  void PointerUp() { shouldpickup = false; }
};

void registerPickuplooTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
