/*
 * Takes the weapon's local x and y as its rest position and registers the fields together with
 * `Reset`, which restores the centre from it.
 */
#include "weapons/weapon_bob.h"

#include "platform/core/transform.h"

namespace isledrop {

// Must run before anything moves the weapon, or the moved position becomes the rest position.
void WeaponBob::start() {
  xInit = xOffset = transform().localPosition.x;
  yInit = yOffset = transform().localPosition.y;
}

void registerWeaponBobTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponBob>("WeaponBob")
      .field("xInit", &WeaponBob::xInit, "local x of the rest position, taken before the first frame")
      .field("yInit", &WeaponBob::yInit, "local y of the rest position, taken before the first frame")
      .field("xOffset", &WeaponBob::xOffset, "local x of the bob's centre; the aiming position's while aiming")
      .field("yOffset", &WeaponBob::yOffset, "local y of the bob's centre; the aiming position's while aiming")
      .op("Reset", &WeaponBob::Reset);
}

}  // namespace isledrop
