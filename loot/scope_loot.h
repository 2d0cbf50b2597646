#pragma once
// A weapon scope: marks one weapon's scope as picked up on the sights component of "sandi",
// which then shows it on that weapon. It polls the pick-up flag once a second, a chain started
// by each entry of the player; an item with several scope flags grants only the first, in the
// order red dot, holographic, 4x, 6x, 8x.
#include "loot/loot_item.h"

namespace isledrop {

class scopeloot : public LootItem {
 public:
  engine::Ref<engine::SceneObject> ammopickupbtn;  // the pick-up button, shown while the player is inside
  bool amm = false;                                // the player is inside and the scope is still there
  engine::Ref<engine::SceneObject> scope;          // carried, not read
  engine::Ref<engine::SceneObject> sandi;          // carries the scopesandironsigh; looked up by name
  bool isreddotsight = false;                      // the AK's red dot sight
  bool isholo = false;                             // the shotgun's holographic sight
  bool is4x = false;                               // the M4 carbine's 4x scope
  bool is6x = false;                               // the M4A1's 6x scope
  bool is8x = false;                               // the sniper rifle's 8x scope

  // The poll: schedules itself again in 1 s, then takes the first scope kind set while the
  // button is held and grants it.
  void hos();
  // Takes the item; the scope itself is granted by the poll after it.
  void scopepickup();

  void start() override;

 protected:
  bool& inside() override { return amm; }
  engine::Ref<engine::SceneObject>& pickupButton() override { return ammopickupbtn; }
  void playerEntered() override { hos(); }
};

void registerScopeLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
