#pragma once
// The survival player's eye for shop stations, on its view object: a short ray forward every
// frame; while it rests on a station the station's offer shows in the shop text, and the key F
// buys it (ammunition for the weapon in hand, a weapon, a level of an upgrade) with the funds
// on the parent. A failed purchase shows a warning for 3 seconds and changes nothing else.
//
// The rig it expects: a child "WeaponHolder" with the WeaponManager and the weapons named after
// their `Weapon` (MP5K, AKM, M870), a child "SoundManager", and the FundSystem on the parent.
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "survival/shop.h"
#include "weapons/loadout.h"

namespace engine {
class Text;
}

namespace isledrop {

class FundSystem;
class WeaponBase;

class ShopDetector : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> shootPoint;    // the ray starts 1 m above it
  float detectRange = 0;                          // the ray's length, m
  engine::Ref<engine::Text> shopText;             // "UI/InGameUI/Info/ShopText", looked up before the first frame
  engine::Ref<engine::Text> warningText;          // "UI/InGameUI/Info/WarningText", looked up before the first frame
  engine::Ref<engine::AudioClip> purchasedSound;  // played after every purchase
  engine::RoutineHandle warningTextCo;            // the running HideWarningText

  // The tables, by the weapon in hand.
  static int GetAmmoPrice(Weapon weapon);
  // The upgrade's base price times (upgraded + 1): each level costs more than the last.
  static int GetUpgradePrice(Weapon weapon, int upgraded);
  // The bought weapon takes the primary slot and is drawn; without its object (or its
  // WeaponBase) under "WeaponHolder" nothing changes. True when it was equipped.
  bool BuyWeapon(Weapon weapon);
  // One level more of the damage, recoil or reload upgrade; the other types do nothing.
  static void UpgradeWeapon(WeaponBase& weaponBase, ShopType upgradeType);
  void PrintWarning(std::string text);
  engine::Routine HideWarningText();

  void start() override;
  void update() override;

 private:
  const Shop* stationInSight();
  // Writes the offer and gives its price; none when there is nothing to buy.
  std::optional<int> offer(const Shop& shop, const WeaponManager& manager, const WeaponBase& weapon);
  // Hands the goods over; false when nothing was sold (and nothing is to be charged).
  bool sell(const Shop& shop, WeaponManager& manager, WeaponBase& weapon);
  void charge(FundSystem& funds, const Shop& shop, int price);
};

void registerShopDetectorTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
