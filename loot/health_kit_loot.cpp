/*
 * Polls for a press instead of checking each frame: entry calls hos at once, and hos reschedules
 * itself. A successful poll runs healthpickupp, which adds a kit and finishes the pickup.
 */
#include "loot/health_kit_loot.h"

#include "platform/core/object.h"
#include "weapons/item_counters.h"

namespace isledrop {

void healtkit::start() { findPickupFlag(); }

// Unlike the other kinds, the kit clears its inside flag after its effect.
void healtkit::hos() {
  // Scheduled before the test below, so a poll that finds no press still leads to the next one.
  pollAgainInASecond();
  findPickupFlag();
  if (!hpp || !pickupHeld()) return;
  healthpickupp();
  hpp = false;
}

void healtkit::healthpickupp() {
  engine::setActive(Helmet, true);
  // Kits are counted in the same component type that grenade packs fill, so mainca must refer to
  // the object holding the kits' own counter.
  if (auto* kits = engine::componentOn<grenadevalue>(mainca)) kits->gv += 1;
  finishPickup();
}

void registerHealthKitLootTypes(engine::TypeRegistry& registry) {
  registry.add<healtkit>("healtkit")
      .base<LootItem>()
      .field("healthpickupbtn", &healtkit::healthpickupbtn, "the pick-up button, shown while the player is inside")
      .field("hpp", &healtkit::hpp, "the player is inside and the kit is still there")
      .field("healthpu", &healtkit::healthpu, "carried, not read")
      .field("Helmet", &healtkit::Helmet, "shown on pickup")
      .field("mainca", &healtkit::mainca, "carries the health-kit counter (grenadevalue)")
      .op("hos", &healtkit::hos)
      .op("healthpickupp", &healtkit::healthpickupp);
}

}  // namespace isledrop
