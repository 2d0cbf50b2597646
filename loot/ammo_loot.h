#pragma once
// An ammunition box: 100 more bullets in one weapon's magazine. It polls the pick-up flag once
// a second, a chain started by each entry of the player, so a button held while walking in
// takes it at once.
#include "loot/loot_item.h"

namespace isledrop {

class ammopickup : public LootItem {
 public:
  engine::Ref<engine::SceneObject> ammopickupbtn;  // the pick-up button, shown while the player is inside
  bool amm = false;                                // the player is inside and the box is still there
  engine::Ref<engine::SceneObject> ammo;           // the weapon whose WeaponBase gets the bullets

  // The poll: schedules itself again in 1 s, then checks.
  void hos();
  void ammpickup();

  void start() override;

 protected:
  bool& inside() override { return amm; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return ammopickupbtn; }
  void playerEntered() override { hos(); }
};

void registerAmmoLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
