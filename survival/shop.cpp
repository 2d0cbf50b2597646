/*
 * Gives shop types their names and describes `Shop` to the registry. The stations hold data only;
 * `ShopDetector` does the selling and passes `nameOf` on when it reports a purchase.
 */
#include "survival/shop.h"

namespace isledrop {

std::string_view nameOf(ShopType type) {
  // The view returned below points into the static table at the end, so it stays valid after the
  // call.
  const std::string* name = engine::enumInfo<ShopType>().nameOf(static_cast<int>(type));
  return name ? std::string_view(*name) : std::string_view();
}

void registerShopTypes(engine::TypeRegistry& registry) {
  registry.add<Shop>("Shop")
      .field("shopType", &Shop::shopType, "what the station sells")
      .field("title", &Shop::title, "the offer's first line")
      .field("description", &Shop::description, "shown below the price")
      .field("price", &Shop::price,
             "dollars; the weapons' and the upgrades' without an effect (the others' come from the tables)");
}

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ShopType>() {
  // Built once, on the first call. Names and numbers must be kept in step with `ShopType` by hand.
  static const EnumInfo info{{{"AMMO", 0},
                              {"WEAPON_MP5K", 1},
                              {"WEAPON_AKM", 2},
                              {"WEAPON_M870", 3},
                              {"UPGRADE_DAMAGE", 4},
                              {"UPGRADE_MAGAZINE", 5},
                              {"UPGRADE_MAX_AMMO", 6},
                              {"UPGRADE_RANGE", 7},
                              {"UPGRADE_RECOIL", 8},
                              {"UPGRADE_RELOAD", 9},
                              {"UPGRADE_STEADY", 10}}};
  return info;
}
