/*
 * Takes a flare cartridge: update checks the shared flag each frame, and takesPress clears gun
 * before gunpickup adds the flare and shows the fire button.
 */
#include "loot/flare_loot.h"

#include "loot/flare_gun.h"
#include "platform/core/object.h"

namespace isledrop {

void flareloot::update() {
  findPickupFlag();
  if (takesPress()) gunpickup();
}

void flareloot::gunpickup() {
  // Qualified because the member flaregun hides the class of that name here. Going from 0 to 1
  // meets the flareno test in flaregun::update.
  if (auto* launcher = engine::componentOn<isledrop::flaregun>(flaregun)) launcher->flareno += 1;
  finishPickup();
  engine::setActive(flareshoott, true);
}

void registerFlareLootTypes(engine::TypeRegistry& registry) {
  registry.add<flareloot>("flareloot")
      .base<LootItem>()
      .field("puckupbtn", &flareloot::puckupbtn, "the pick-up button, shown while the player is inside")
      .field("gun", &flareloot::gun, "the player is inside and the flare is still there")
      .field("flaregun", &flareloot::flaregun, "carries the flaregun whose flares this adds to")
      .field("flareshoott", &flareloot::flareshoott, "the flare gun's fire button, shown on pickup")
      .op("gunpickup", &flareloot::gunpickup);
}

}  // namespace isledrop
