#pragma once
// Every key of the player's profile, spelled as it is stored. The spellings are the stored
// format that outlives every build, so the irregular ones stay: "shits1" beside "shirts2",
// the marker "purhased" of pants 1, "ekbare386" for gun skin 6. A key carries the type its
// value is read and written as; "name" is both the diamond balance (an integer) and the helmet
// choice (a text), and the store keeps one value per key, so a write of either replaces the
// other. Reading an absent key gives 0 or the empty text; no code asks whether a key exists.
#include <array>
#include <string_view>

namespace isledrop::profile {

struct IntKey {
  std::string_view name;
};
struct TextKey {
  std::string_view name;
};

// --- General keys ----------------------------------------------------------------------------

inline constexpr IntKey kDiamonds{"name"};            // the balance; the shop writes it every frame
inline constexpr TextKey kHelmetChoice{"name"};       // kBlueHelme or kBlueHelm, from savtes
inline constexpr TextKey kPlayerName{"namee"};        // typed on the wardrobe screen
inline constexpr TextKey kMatchResult{"winorloose"};  // shown on the wardrobe screen; nothing writes it
inline constexpr TextKey kDifficulty{"helicopter"};   // kEasy or kHard, from the menu

inline constexpr std::string_view kBlueHelme = "bluehelme";
inline constexpr std::string_view kBlueHelm = "bluehelm";
inline constexpr std::string_view kEasy = "easy";
inline constexpr std::string_view kHard = "hard";  // the only value that shows the helicopter

// --- Diamond wardrobe ------------------------------------------------------------------------

// What an owned key holds once its item is bought.
inline constexpr std::string_view kOwnedMarker = "purchased";
inline constexpr TextKey kOwnedPants1{"pants1"};
inline constexpr std::string_view kOwnedMarkerOfPants1 = "purhased";  // "purchased" does not count there

constexpr std::string_view ownedMarker(TextKey ownedKey) {
  return ownedKey.name == kOwnedPants1.name ? kOwnedMarkerOfPants1 : kOwnedMarker;
}

// One category of the diamond wardrobe: the worn key holds the code of the item worn, and each
// item has an owned key of its own. Legendary skins have five items; the others six.
struct DiamondCategory {
  std::string_view name;                  // for people: "shirt", "gun skin"
  TextKey worn;                           // holds the worn item's code
  int items;                              // 6, or 5 for the legendary skins
  std::array<std::string_view, 6> codes;  // item codes of items 1 to 6
  std::array<TextKey, 6> owned;           // owned keys of items 1 to 6
};

// The last three share the item codes "pant1" to "pant6" with the pants; the key tells them apart.
inline constexpr std::array<DiamondCategory, 10> kDiamondCategories{{
    {"shirt",
     {"shirts"},
     6,
     {"shirt1", "shirt2", "shirt3", "shirt4", "shirt5", "shirt6"},
     {{{"shits1"}, {"shirts2"}, {"shirts3"}, {"shirts4"}, {"shirts5"}, {"shirts6"}}}},
    {"pants",
     {"pants"},
     6,
     {"pant1", "pant2", "pant3", "pant4", "pant5", "pant6"},
     {{kOwnedPants1, {"pants2"}, {"pants3"}, {"pants4"}, {"pants5"}, {"pants6"}}}},
    {"cap",
     {"pchc"},
     6,
     {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5", "pnt6"},
     {{{"cap1"}, {"cap2"}, {"cap3"}, {"cap4"}, {"cap5"}, {"cap6"}}}},
    {"hair",
     {"hair"},
     6,
     {"pat1", "pat2", "pat3", "pat4", "pat5", "pat6"},
     {{{"ekbare1"}, {"ekbare2"}, {"ekbare3"}, {"ekbare4"}, {"ekbare5"}, {"ekbare6"}}}},
    {"mask",
     {"ants"},
     6,
     {"ant1", "ant2", "ant3", "ant4", "ant5", "ant6"},
     {{{"ekbare7"}, {"ekbare8"}, {"ekbare9"}, {"ekbare10"}, {"ekbare11"}, {"ekbare12"}}}},
    {"shoes",
     {"nts"},
     6,
     {"nt1", "nt2", "nt3", "nt4", "nt5", "nt6"},
     {{{"ekbare13"}, {"ekbare14"}, {"ekbare15"}, {"ekbare16"}, {"ekbare17"}, {"ekbare18"}}}},
    {"gloo-wall skin",
     {"pan"},
     6,
     {"pan1", "pan2", "pan3", "pan4", "pan5", "pan6"},
     {{{"ekbare19"}, {"ekbare20"}, {"ekbare21"}, {"ekbare22"}, {"ekbare23"}, {"ekbare24"}}}},
    {"plane-and-car skin",
     {"ntsa"},
     6,
     {"pant1", "pant2", "pant3", "pant4", "pant5", "pant6"},
     {{{"ekbare25"}, {"ekbare26"}, {"ekbare27"}, {"ekbare28"}, {"ekbare29"}, {"ekbare30"}}}},
    {"gun skin",
     {"pantgs"},
     6,
     {"pant1", "pant2", "pant3", "pant4", "pant5", "pant6"},
     {{{"ekbare31"}, {"ekbare32"}, {"ekbare33"}, {"ekbare34"}, {"ekbare35"}, {"ekbare386"}}}},
    {"legendary skin",
     {"plants"},
     5,
     {"pant1", "pant2", "pant3", "pant4", "pant5", ""},
     {{{"ekbare36"}, {"ekbare37"}, {"ekbare38"}, {"ekbare39"}, {"ekbare40"}, {""}}}},
}};

// Indexes into kDiamondCategories, in the order of its rows.
enum DiamondCategoryIndex {
  kShirts,
  kPants,
  kCaps,
  kHair,
  kMasks,
  kShoes,
  kGlooWalls,
  kPlaneAndCar,
  kGunSkins,
  kLegendary
};

struct TextWrite {
  TextKey key;
  std::string_view value;
};

// What the shop's reset writes, in order: codes no reader knows under every worn key, and
// values that match no owned marker under eleven owned keys (those items count as not owned
// from the next load of the shop on; every other owned key keeps its item).
inline constexpr std::array<TextWrite, 21> kResetWrites{{
    {{"shirts"}, "shirtijhf1"},     {{"pchc"}, "pnrrt1"},     {{"cap1"}, "purggchased"},     {{"shits1"}, "purchaeggd"},
    {{"shirts2"}, "purchahhsed"},   {{"pants"}, "parfnt1"},   {{"pants1"}, "purchffased"},   {{"hair"}, "pafgt1"},
    {{"ekbare1"}, "purcthhased"},   {{"ants"}, "antfh1"},     {{"ekbare7"}, "purchhgased"},  {{"nts"}, "ntgh2"},
    {{"ekbare14"}, "purghchased"},  {{"pan"}, "pggan1"},      {{"ekbare19"}, "purchahhsed"}, {{"ntsa"}, "panhhht1"},
    {{"ekbare25"}, "purchaseghd"},  {{"pantgs"}, "pahnjnt1"}, {{"ekbare31"}, "purchahksed"}, {{"plants"}, "panhhgft1"},
    {{"ekbare36"}, "purgjjchased"},
}};

// --- Premium wardrobe ------------------------------------------------------------------------

// One worn key of the premium wardrobe, its item codes and the value that clears it.
struct PremiumCategory {
  TextKey worn;
  int items;
  std::array<std::string_view, 8> codes;
  std::string_view cleared;  // matches no item
};

inline constexpr PremiumCategory kPremiumShirts{{"shirtnew"}, 3, {"shirt1", "shirt2", "shirt3"}, "shirt99"};
inline constexpr PremiumCategory kPremiumPants{{"pantnew"}, 3, {"pant1", "pant2", "pant3"}, "pant99"};
inline constexpr PremiumCategory kPremiumShoes{{"shoenew"}, 3, {"shoe1", "shoe2", "shoe3"}, "shoe99"};
inline constexpr PremiumCategory kPremiumHelmets{
    {"helmetnew"},
    8,
    {"helmet1", "helmet2", "helmet3", "helmet4", "helmet5", "helmet6", "helmet7", "helmet8"},
    "helmet99"};
inline constexpr PremiumCategory kPremiumMasks{{"masknew"}, 4, {"mask1", "mask2", "mask3", "mask4"}, "mask99"};
inline constexpr PremiumCategory kPremiumLegendary{{"lsknew"}, 4, {"lsk1", "lsk2", "lsk3", "lsk4"}, "lsk99"};
inline constexpr PremiumCategory kPremiumCars{{"carnew"}, 2, {"car1", "car2"}, "car99"};
inline constexpr PremiumCategory kPremiumPlane{{"planenew"}, 1, {"plane1"}, "plane99"};

// The order in which clearing the premium choices writes the cleared values.
inline constexpr std::array<const PremiumCategory*, 8> kPremiumClearOrder{
    &kPremiumShirts, &kPremiumCars,    &kPremiumPlane, &kPremiumLegendary,
    &kPremiumMasks,  &kPremiumHelmets, &kPremiumPants, &kPremiumShoes,
};

}  // namespace isledrop::profile
