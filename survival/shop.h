#pragma once
// A shop station of the survival mode: an object tagged "Shop" whose `Shop` says what it sells,
// under which title and description, and at which price where the price is the station's own.
// The player's ShopDetector reads it and makes the sale.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/schema.h"

namespace isledrop {

enum class ShopType {
  AMMO = 0,
  WEAPON_MP5K = 1,
  WEAPON_AKM = 2,
  WEAPON_M870 = 3,
  UPGRADE_DAMAGE = 4,
  UPGRADE_MAGAZINE = 5,
  UPGRADE_MAX_AMMO = 6,
  UPGRADE_RANGE = 7,
  UPGRADE_RECOIL = 8,
  UPGRADE_RELOAD = 9,
  UPGRADE_STEADY = 10
};

// The enumerator's own name (WEAPON_AKM), empty for a value outside the enumeration.
std::string_view nameOf(ShopType type);

class Shop : public engine::Component {
 public:
  ShopType shopType = ShopType::AMMO;  // what the station sells
  std::string title;                   // the offer's first line
  std::string description;             // shown below the price
  int price = 0;  // dollars; the weapons' and the upgrades' without an effect (the others' come from the tables)
};

void registerShopTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ShopType>();
