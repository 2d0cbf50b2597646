#pragma once
// A flare cartridge: one more flare for the flare gun, whose fire button then shows. It looks
// "pickuplo" up and checks the pick-up flag every frame, so it is taken in the first frame the
// button is held while the player is inside.
#include "loot/loot_item.h"

namespace isledrop {

class flareloot : public LootItem {
 public:
  engine::Ref<engine::SceneObject> puckupbtn;    // the pick-up button, shown while the player is inside
  bool gun = false;                              // the player is inside and the flare is still there
  engine::Ref<engine::SceneObject> flaregun;     // carries the flaregun whose flares this adds to
  engine::Ref<engine::SceneObject> flareshoott;  // the flare gun's fire button, shown on pickup

  void gunpickup();

  void update() override;

 protected:
  bool& inside() override { return gun; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return puckupbtn; }
};

void registerFlareLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
