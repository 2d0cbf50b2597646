#pragma once
// A health kit: one more kit on the health-kit counter, and the helmet shown. It polls the
// pick-up flag once a second, a chain started by each entry of the player, and looks the flag's
// object up again at every poll.
#include "loot/loot_item.h"

namespace isledrop {

class healtkit : public LootItem {
 public:
  engine::Ref<engine::SceneObject> healthpickupbtn;  // the pick-up button, shown while the player is inside
  bool hpp = false;                                  // the player is inside and the kit is still there
  float healthpu = 0;                                // carried, not read
  engine::Ref<engine::SceneObject> Helmet;           // shown on pickup
  engine::Ref<engine::SceneObject> mainca;           // carries the health-kit counter (grenadevalue)

  // The poll: schedules itself again in 1 s, looks "pickuplo" up, then checks.
  void hos();
  void healthpickupp();

  void start() override;

 protected:
  bool& inside() override { return hpp; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return healthpickupbtn; }
  void playerEntered() override { hos(); }
};

void registerHealthKitLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
