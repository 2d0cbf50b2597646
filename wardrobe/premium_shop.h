#pragma once
// The premium wardrobe's buttons: each stores one item's code under its premium worn key, and
// two more clear every choice or erase the whole profile. Only the profile changes; the preview
// shows a choice when its check runs next.
#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "wardrobe/profile_keys.h"

namespace isledrop {

struct PremiumEquip {
  std::string_view operation;                // of inappurone, bound to the item's button
  const profile::PremiumCategory* category;  // its worn key and codes
  int item;                                  // 0 for the category's first code
};

// Helmets 5 to 8 are chosen by purhelmeta6 to purhelmeta9: the numbering skips 5.
inline constexpr std::array<PremiumEquip, 28> kPremiumEquips{{
    {"purshirta1", &profile::kPremiumShirts, 0},   {"purshirta2", &profile::kPremiumShirts, 1},
    {"purshirta3", &profile::kPremiumShirts, 2},   {"purpanta1", &profile::kPremiumPants, 0},
    {"purpanta2", &profile::kPremiumPants, 1},     {"purpanta3", &profile::kPremiumPants, 2},
    {"purshoea1", &profile::kPremiumShoes, 0},     {"purshoea2", &profile::kPremiumShoes, 1},
    {"purshoea3", &profile::kPremiumShoes, 2},     {"purhelmeta1", &profile::kPremiumHelmets, 0},
    {"purhelmeta2", &profile::kPremiumHelmets, 1}, {"purhelmeta3", &profile::kPremiumHelmets, 2},
    {"purhelmeta4", &profile::kPremiumHelmets, 3}, {"purhelmeta6", &profile::kPremiumHelmets, 4},
    {"purhelmeta7", &profile::kPremiumHelmets, 5}, {"purhelmeta8", &profile::kPremiumHelmets, 6},
    {"purhelmeta9", &profile::kPremiumHelmets, 7}, {"purmaska1", &profile::kPremiumMasks, 0},
    {"purmaska2", &profile::kPremiumMasks, 1},     {"purmaska3", &profile::kPremiumMasks, 2},
    {"purmaska4", &profile::kPremiumMasks, 3},     {"purlska1", &profile::kPremiumLegendary, 0},
    {"purlska2", &profile::kPremiumLegendary, 1},  {"purlska3", &profile::kPremiumLegendary, 2},
    {"purlska4", &profile::kPremiumLegendary, 3},  {"car1", &profile::kPremiumCars, 0},
    {"car2", &profile::kPremiumCars, 1},           {"plane1", &profile::kPremiumPlane, 0},
}};

class inappurone : public engine::Component {
 public:
  // The operation of one item's button: `item` is its row of kPremiumEquips.
  void equip(size_t item);
  void clearallc();
  void deletall();  // erases every key of the profile, the diamond balance and the name too
};

void registerPremiumShopTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
