#pragma once
// A grenade or rocket pack: its contents added to one counter. It looks "pickuplo" up and
// checks the pick-up flag every frame, so it is taken in the first frame the button is held
// while the player is inside.
#include "loot/loot_item.h"

namespace isledrop {

class grenadepk : public LootItem {
 public:
  engine::Ref<engine::SceneObject> ammopickupbtn;  // the pick-up button, shown while the player is inside
  bool rpg = false;                                // the player is inside and the pack is still there
  engine::Ref<engine::SceneObject> grpg;           // carries the grenadevalue counter the pack fills
  float gpv = 0;                                   // how many the pack holds

  void rpgpickup();

  void update() override;

 protected:
  bool& inside() override { return rpg; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return ammopickupbtn; }
};

void registerGrenadePackLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
