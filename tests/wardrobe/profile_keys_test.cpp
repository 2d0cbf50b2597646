// The stored format: the keys as spelled, the item table lined up with them, the markers.
#include "wardrobe/profile_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wardrobe/diamond_items.h"
#include "wardrobe/premium_shop.h"

namespace {

using namespace isledrop;

// Finds the item by its operation rather than by table position, so the cases survive a reordering
// of kDiamondItems. An unknown operation throws with its name in the message, since a reference
// has no empty value to return.
const DiamondItem& itemNamed(std::string_view operation) {
  for (const DiamondItem& item : kDiamondItems)
    if (item.operation == operation) return item;
  throw std::runtime_error("no item " + std::string(operation));
}

TEST(ProfileKeys, EachItemWritesItsKeysAsTheyAreSpelled) {
  struct Case {
    const char* operation;
    const char* worn;
    const char* code;
    const char* owned;
    const char* marker;
    int price;
  };
  // The keys are compared letter for letter because saved profiles are read back under these
  // spellings; tidying one would orphan what is already stored. A code means something only
  // together with its worn key: "pant1" appears here under "pants", "ntsa" and "plants".
  const Case cases[] = {
      {"shirtt1", "shirts", "shirt1", "shits1", "purchased", 10},  // "shits1", not "shirts1"
      {"shirtt2", "shirts", "shirt2", "shirts2", "purchased", 10},
      {"pant1", "pants", "pant1", "pants1", "purhased", 10},  // the one other marker
      {"pant2", "pants", "pant2", "pants2", "purchased", 10},
      {"chcc1", "pchc", "pnt1", "cap1", "purchased", 10},
      {"ha6", "hair", "pat6", "ekbare6", "purchased", 299},
      {"mask1", "ants", "ant1", "ekbare7", "purchased", 10},
      {"shie2", "nts", "nt2", "ekbare14", "purchased", 10},
      {"gw6", "pan", "pan6", "ekbare24", "purchased", 299},
      {"pca1", "ntsa", "pant1", "ekbare25", "purchased", 10},
      {"gs5", "pantgs", "pant5", "ekbare35", "purchased", 99},
      {"gs6", "pantgs", "pant6", "ekbare386", "purchased", 299},
      {"lg1", "plants", "pant1", "ekbare36", "purchased", 1000},
      {"lg5", "plants", "pant5", "ekbare40", "purchased", 9999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    const DiamondItem& item = itemNamed(c.operation);
    EXPECT_EQ(item.wornKey().name, c.worn);
    EXPECT_EQ(item.code(), c.code);
    EXPECT_EQ(item.ownedKey().name, c.owned);
    EXPECT_EQ(item.marker(), c.marker);
    EXPECT_EQ(item.price, c.price);
  }
}

TEST(ProfileKeys, TheFiftyNineItemsEachHaveTheirOwnButtonKeyAndFlag) {
  // A set drops duplicates, so two items sharing an operation, owned key or flag would leave its
  // set one short of 59. With a shared owned key, buying one item would also mark the other.
  std::set<std::string_view> operations, owned, texts, flags;
  const int prices[] = {10, 10, 30, 50, 99, 299};
  const int legendary[] = {1000, 1999, 4999, 7000, 9999};
  for (const DiamondItem& item : kDiamondItems) {
    SCOPED_TRACE(std::string(item.operation));
    operations.insert(item.operation);
    owned.insert(item.ownedKey().name);
    flags.insert(item.ownedFlag);
    if (!item.ownershipText.empty()) texts.insert(item.ownershipText);
    EXPECT_FALSE(item.code().empty());
    // Numbers count from 1 within a category, hence the minus one: number 6 outside the legendary
    // category takes prices[5], 299, while legendary number 5 takes legendary[4], 9999. A seventh
    // item or a sixth legendary would read past its array, so extend the price list along with the
    // item table.
    EXPECT_EQ(item.price, (item.category == profile::kLegendary ? legendary : prices)[item.number - 1]);
  }
  EXPECT_EQ(operations.size(), 59u);
  EXPECT_EQ(owned.size(), 59u);
  EXPECT_EQ(flags.size(), 59u);
  EXPECT_EQ(texts.size(), 58u) << "every item but gun skin 6 has an ownership label";
  EXPECT_TRUE(itemNamed("gs6").ownershipText.empty());
}

TEST(ProfileKeys, NameHoldsTheBalanceAsAnIntegerAndTheHelmetAsAText) {
  EXPECT_EQ(profile::kDiamonds.name, "name");
  EXPECT_EQ(profile::kHelmetChoice.name, "name");
  EXPECT_EQ(profile::kPlayerName.name, "namee");
  EXPECT_EQ(profile::kMatchResult.name, "winorloose");
  EXPECT_EQ(profile::kDifficulty.name, "helicopter");
}

TEST(ProfileKeys, TheResetWritesValuesThatNoReaderKnows) {
  // The values must match neither owned marker nor any worn code; one that did could leave an item
  // owned or worn after the reset.
  for (const profile::TextWrite& w : profile::kResetWrites) {
    SCOPED_TRACE(std::string(w.key.name) + " = " + std::string(w.value));
    EXPECT_NE(w.value, profile::kOwnedMarker);
    EXPECT_NE(w.value, profile::kOwnedMarkerOfPants1);
    for (const profile::DiamondCategory& c : profile::kDiamondCategories)
      for (std::string_view code : c.codes) EXPECT_NE(w.value, code);
  }
  EXPECT_EQ(profile::kResetWrites.front().key.name, "shirts");
  EXPECT_EQ(profile::kResetWrites.back().value, "purgjjchased");
}

TEST(ProfileKeys, PremiumButtonsWriteTheirCodesAndTheHelmetsSkipAFive) {
  struct Case {
    const char* operation;
    const char* key;
    const char* code;
  };
  // Up to helmet4 the numbers in operation and code agree. Operation 6 stores helmet5 and
  // operation 9 stores helmet8, one lower, so the code cannot be built from the operation's name.
  const Case cases[] = {
      {"purshirta1", "shirtnew", "shirt1"},
      {"purpanta3", "pantnew", "pant3"},
      {"purshoea2", "shoenew", "shoe2"},
      {"purhelmeta4", "helmetnew", "helmet4"},
      {"purhelmeta6", "helmetnew", "helmet5"},
      {"purhelmeta9", "helmetnew", "helmet8"},
      {"purmaska4", "masknew", "mask4"},
      {"purlska1", "lsknew", "lsk1"},
      {"car2", "carnew", "car2"},
      {"plane1", "planenew", "plane1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    const PremiumEquip* found = nullptr;
    for (const PremiumEquip& e : kPremiumEquips)
      if (e.operation == c.operation) found = &e;
    // Ends the test here when nothing matched, since the next lines dereference the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->category->worn.name, c.key);
    EXPECT_EQ(found->category->codes[found->item], c.code);
  }
}

}  // namespace
