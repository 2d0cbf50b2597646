/*
 * Makes the shared press flag and the two operations that set and clear it known to the registry
 * by name.
 */
#include "loot/pickuploo.h"

namespace isledrop {

void registerPickuplooTypes(engine::TypeRegistry& registry) {
  registry.add<pickuploo>("pickuploo")
      .field("shouldpickup", &pickuploo::shouldpickup, "the pick-up button is held down; cleared by every pickup")
      .op("PointerDown", &pickuploo::PointerDown)
      .op("PointerUp", &pickuploo::PointerUp);
}

}  // namespace isledrop
