#pragma once
// The weapon's bob. For now it holds the centre of the motion, which the weapon's aiming
// moves, and the rest position it returns to.
#include "platform/core/component.h"

namespace isledrop {

class WeaponBob : public engine::Component {
 public:
  float xInit = 0;    // local x of the rest position, taken before the first frame
  float yInit = 0;    // local y of the rest position, taken before the first frame
  float xOffset = 0;  // local x of the bob's centre; the aiming position's while aiming
  float yOffset = 0;  // local y of the bob's centre; the aiming position's while aiming

  // Back to the rest position as the centre of the motion.
  void Reset() {
    xOffset = xInit;
    yOffset = yInit;
  }

  void start() override;
};

void registerWeaponBobTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
