#pragma once
// The diamond wardrobe's 59 items, one row per button of the shop: the operation its button
// calls, its category and place there, its price, and the shop's fields that show and hold its
// ownership. The row's worn key, item code, owned key and marker come from the profile keys.
#include <array>
#include <string_view>

#include "wardrobe/profile_keys.h"

namespace isledrop {

struct DiamondItem {
  std::string_view operation;              // of the shop, bound to the item's button: "shirtt1"
  profile::DiamondCategoryIndex category;  // row of profile::kDiamondCategories
  int number;                              // 1 to 6 within the category
  int price;                               // diamonds
  std::string_view ownershipText;          // the shop's label field for it; empty for gun skin 6, which has none
  std::string_view ownedFlag;              // the shop's owned-flag field for it
  bool wearingRewritesMarker;              // shirt 1: each wear writes its owned marker again

  constexpr const profile::DiamondCategory& inCategory() const { return profile::kDiamondCategories[category]; }
  constexpr profile::TextKey wornKey() const { return inCategory().worn; }
  constexpr std::string_view code() const { return inCategory().codes[number - 1]; }
  constexpr profile::TextKey ownedKey() const { return inCategory().owned[number - 1]; }
  constexpr std::string_view marker() const { return profile::ownedMarker(ownedKey()); }
};

inline constexpr size_t kDiamondItemCount = 59;

// Items 1 to 6 of the first nine categories cost 10, 10, 30, 50, 99 and 299 diamonds.
inline constexpr std::array<DiamondItem, kDiamondItemCount> kDiamondItems{{
    {"shirtt1", profile::kShirts, 1, 10, "shirtp1", "pshirt1", true},
    {"shirtt2", profile::kShirts, 2, 10, "shirtp2", "ps2", false},
    {"shirtt3", profile::kShirts, 3, 30, "shirtp3", "ps3", false},
    {"shirtt4", profile::kShirts, 4, 50, "shirtp4", "ps4", false},
    {"shirtt5", profile::kShirts, 5, 99, "shirtp5", "ps5", false},
    {"shirtt6", profile::kShirts, 6, 299, "shirtp6", "ps6", false},
    {"pant1", profile::kPants, 1, 10, "shirtpan1", "pp1", false},
    {"pant2", profile::kPants, 2, 10, "shirtpan2", "pp2", false},
    {"pant3", profile::kPants, 3, 30, "shirtpan3", "pp3", false},
    {"pant4", profile::kPants, 4, 50, "shirtpan4", "pp4", false},
    {"pant5", profile::kPants, 5, 99, "shirtpan5", "pp5", false},
    {"pant6", profile::kPants, 6, 299, "shirtpan6", "pp6", false},
    {"chcc1", profile::kCaps, 1, 10, "cap1", "pchc1", false},
    {"chcc2", profile::kCaps, 2, 10, "cap2", "pchc2", false},
    {"chcc3", profile::kCaps, 3, 30, "cap3", "pchc3", false},
    {"chcc4", profile::kCaps, 4, 50, "cap4", "pchc4", false},
    {"chcc5", profile::kCaps, 5, 99, "cap5", "pchc5", false},
    {"chcc6", profile::kCaps, 6, 299, "cap6", "pchc6", false},
    {"ha1", profile::kHair, 1, 10, "ekbare1", "ph1", false},
    {"ha2", profile::kHair, 2, 10, "ekbare2", "ph2", false},
    {"ha3", profile::kHair, 3, 30, "ekbare3", "ph3", false},
    {"ha4", profile::kHair, 4, 50, "ekbare4", "ph4", false},
    {"ha5", profile::kHair, 5, 99, "ekbare5", "ph5", false},
    {"ha6", profile::kHair, 6, 299, "ekbare6", "ph6", false},
    {"mask1", profile::kMasks, 1, 10, "ekbare7", "pm1", false},
    {"mask2", profile::kMasks, 2, 10, "ekbare8", "pm2", false},
    {"mask3", profile::kMasks, 3, 30, "ekbare9", "pm3", false},
    {"mask4", profile::kMasks, 4, 50, "ekbare10", "pm4", false},
    {"mask5", profile::kMasks, 5, 99, "ekbare11", "pm5", false},
    {"mask6", profile::kMasks, 6, 299, "ekbare12", "pm6", false},
    {"shoe1", profile::kShoes, 1, 10, "ekbare13", "psh1", false},
    {"shie2", profile::kShoes, 2, 10, "ekbare14", "psh2", false},
    {"shoe3", profile::kShoes, 3, 30, "ekbare15", "psh3", false},
    {"shoe4", profile::kShoes, 4, 50, "ekbare16", "psh4", false},
    {"shoe5", profile::kShoes, 5, 99, "ekbare17", "psh5", false},
    {"shoe6", profile::kShoes, 6, 299, "ekbare18", "psh6", false},
    {"gw1", profile::kGlooWalls, 1, 10, "ekbare19", "pg1", false},
    {"gw2", profile::kGlooWalls, 2, 10, "ekbare20", "pg2", false},
    {"gw3", profile::kGlooWalls, 3, 30, "ekbare21", "pg3", false},
    {"gw4", profile::kGlooWalls, 4, 50, "ekbare22", "pg4", false},
    {"gw5", profile::kGlooWalls, 5, 99, "ekbare23", "pg5", false},
    {"gw6", profile::kGlooWalls, 6, 299, "ekbare24", "pg6", false},
    {"pca1", profile::kPlaneAndCar, 1, 10, "ekbare25", "ppc1", false},
    {"pca2", profile::kPlaneAndCar, 2, 10, "ekbare26", "ppc2", false},
    {"pca3", profile::kPlaneAndCar, 3, 30, "ekbare27", "ppc3", false},
    {"pca4", profile::kPlaneAndCar, 4, 50, "ekbare28", "ppc4", false},
    {"pca5", profile::kPlaneAndCar, 5, 99, "ekbare29", "ppc5", false},
    {"pca6", profile::kPlaneAndCar, 6, 299, "ekbare30", "ppc6", false},
    {"gs1", profile::kGunSkins, 1, 10, "ekbare31", "pgu1", false},
    {"gs2", profile::kGunSkins, 2, 10, "ekbare32", "pgu2", false},
    {"gs3", profile::kGunSkins, 3, 30, "ekbare33", "pgu3", false},
    {"gs4", profile::kGunSkins, 4, 50, "ekbare34", "pgu4", false},
    {"gs5", profile::kGunSkins, 5, 99, "ekbare35", "pgu5", false},
    {"gs6", profile::kGunSkins, 6, 299, "", "pgu6", false},
    {"lg1", profile::kLegendary, 1, 1000, "ekbare36", "ple1", false},
    {"lg2", profile::kLegendary, 2, 1999, "ekbare37", "ple2", false},
    {"lg3", profile::kLegendary, 3, 4999, "ekbare38", "ple3", false},
    {"lg4", profile::kLegendary, 4, 7000, "ekbare39", "ple4", false},
    {"lg5", profile::kLegendary, 5, 9999, "ekbare40", "ple5", false},
}};

}  // namespace isledrop
