#include "weapons/weapon_bob.h"

#include "platform/core/transform.h"

namespace isledrop {

void WeaponBob::start() {
  xInit = xOffset = transform().localPosition.x;
  yInit = yOffset = transform().localPosition.y;
}

}  // namespace isledrop
