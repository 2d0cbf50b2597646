#pragma once
// The weapon's bob: while the character walks on the ground the weapon swings back and forth
// along a short diagonal, faster and wider while running. The centre of the swing is the
// aiming position while the weapon aims (the weapon writes it), else the rest position.
#include "platform/core/component.h"

namespace engine {
class FirstPersonController;
}

namespace isledrop {

class WeaponBob : public engine::Component {
 public:
  float timer = 0;             // phase of the swing, radians, kept within 0..2π
  float bobbingSpeed = 0.1f;   // phase step per frame while walking; 1.2 times it while running
  float bobbingAmount = 0.3f;  // size of the swing, in local units
  float xInit = 0;             // local x of the rest position, taken before the first frame
  float yInit = 0;             // local y of the rest position, taken before the first frame
  float xOffset = 0;           // local x of the swing's centre; the aiming position's while aiming
  float yOffset = 0;           // local y of the swing's centre; the aiming position's while aiming
  engine::Ref<engine::FirstPersonController> controller;  // grounded, running and aiming; without it no bob

  // Back to the rest position as the centre of the motion.
  void Reset() {
    xOffset = xInit;
    yOffset = yInit;
  }

  void start() override;
  void update() override;

 private:
  // This frame's swing from the centre, before its size, from the phase before the step.
  engine::Vec2 swing(bool running);
};

void registerWeaponBobTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
