/*
 * Turns a press of the pick-up button into bullets for one weapon. The player's entry calls hos,
 * which schedules its next run before asking takesPress whether to go on to ammpickup.
 */
#include "loot/ammo_loot.h"

#include "platform/core/object.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {

constexpr int kBulletsPerBox = 100;

}  // namespace

void ammopickup::start() { findPickupFlag(); }

void ammopickup::hos() {
  pollAgainInASecond();
  if (takesPress()) ammpickup();
}

void ammopickup::ammpickup() {
  // Added to what is already loaded, with no upper limit here: 30 becomes 130.
  if (auto* weapon = engine::componentOn<WeaponBase>(ammo)) weapon->loadedBullets += kBulletsPerBox;
  finishPickup();
}

void registerAmmoLootTypes(engine::TypeRegistry& registry) {
  registry.add<ammopickup>("ammopickup")
      .base<LootItem>()
      .field("ammopickupbtn", &ammopickup::ammopickupbtn, "the pick-up button, shown while the player is inside")
      .field("amm", &ammopickup::amm, "the player is inside and the box is still there")
      .field("ammo", &ammopickup::ammo, "the weapon whose WeaponBase gets the bullets")
      .op("hos", &ammopickup::hos)
      .op("ammpickup", &ammopickup::ammpickup);
}

}  // namespace isledrop
