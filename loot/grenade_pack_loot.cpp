/*
 * Checks for a press each frame and, when one is taken, adds the pack's contents to a grenadevalue
 * counter before running the shared end of the pickup.
 */
#include "loot/grenade_pack_loot.h"

#include "platform/core/object.h"
#include "weapons/item_counters.h"

namespace isledrop {

void grenadepk::update() {
  findPickupFlag();
  if (takesPress()) rpgpickup();
}

void grenadepk::rpgpickup() {
  // Added, not set: 2 held and a pack of 3 make 5. Without a counter on grpg the pack is still
  // used up.
  if (auto* counter = engine::componentOn<grenadevalue>(grpg)) counter->gv += gpv;
  finishPickup();
}

void registerGrenadePackLootTypes(engine::TypeRegistry& registry) {
  registry.add<grenadepk>("grenadepk")
      .base<LootItem>()
      .field("ammopickupbtn", &grenadepk::ammopickupbtn, "the pick-up button, shown while the player is inside")
      .field("rpg", &grenadepk::rpg, "the player is inside and the pack is still there")
      .field("grpg", &grenadepk::grpg, "carries the grenadevalue counter the pack fills")
      .field("gpv", &grenadepk::gpv, "how many the pack holds")
      .op("rpgpickup", &grenadepk::rpgpickup);
}

}  // namespace isledrop
