#pragma once
// The weapon's bob. For now it holds the centre of the motion, which the weapon's aiming
// moves, and the rest position it returns to.
#include "platform/core/component.h"

namespace isledrop {

class WeaponBob : public engine::Component {
 public:
  float xInit = 0;  // rest position, taken before the first frame
  float yInit = 0;
  float xOffset = 0;  // centre of the bob; the aiming position while aiming
  float yOffset = 0;

  // Back to the rest position as the centre of the motion.
  void Reset() {
    xOffset = xInit;
    yOffset = yInit;
  }

  void start() override;
};

}  // namespace isledrop
