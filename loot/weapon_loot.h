#pragma once
// A weapon lying on the map: one of the five battle weapons. The player walks in, and a press
// of the button the scene binds to `gunpickup` takes it: the weapon shown with 100 more bullets
// and its icon in the weapon slot, the other weapons hidden, and the sights told which weapon
// is held. The item stays a second, emptied, before it goes.
#include "loot/loot_item.h"

namespace isledrop {

class ak47 : public LootItem {
 public:
  engine::Ref<engine::SceneObject> puckupbtn;       // the pick-up button, shown while the player is inside
  bool gun = false;                                 // the player is inside and the weapon is still there
  engine::Ref<engine::SceneObject> AKm;             // the player's weapon of this kind, with its WeaponBase
  engine::Ref<engine::SceneObject> a;               // one of the player's other weapons, hidden on pickup
  engine::Ref<engine::SceneObject> b;               // another, hidden on pickup
  engine::Ref<engine::SceneObject> c;               // another, hidden on pickup
  engine::Ref<engine::SceneObject> d;               // another, hidden on pickup
  engine::Ref<engine::SceneObject> e;               // carried, not read
  engine::Ref<engine::SceneObject> rawimagde;       // the weapon-slot icon, a RawImage
  bool isak = false;                                // the item is the AK
  bool ismfour = false;                             // the item is the M4A1
  bool ism4ca = false;                              // the item is the M4 carbine
  bool issg = false;                                // the item is the shotgun
  bool issn = false;                                // the item is the sniper rifle
  bool checknow = false;                            // carried, not read
  engine::Ref<engine::SceneObject> scopeandsights;  // carries the scopesandironsigh; looked up as "sandi"

  // Does nothing unless the player is inside.
  void gunpickup();

  void start() override;

 protected:
  bool& inside() override { return gun; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return puckupbtn; }

 private:
  void armWeapon();
  void selectInSights();
  void hideOtherWeapons();
};

void registerWeaponLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
