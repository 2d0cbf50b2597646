// Buying and wearing diamond-wardrobe items, the banner, ownership across loads, the reset.
#include "wardrobe/diamond_shop.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/events.h"
#include "tests/wardrobe/wardrobe_world.h"
#include "wardrobe/premium_shop.h"

namespace {

using namespace isledrop;
using wardrobetest::WardrobeWorld;

// Turns an operation's name into its row in kDiamondItems. The shop's ownedFlags and
// ownershipTexts use the same index, so the result serves for all three. An unknown name throws,
// which fails the test instead of yielding an index past the end.
size_t rowOf(std::string_view operation) {
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    if (kDiamondItems[i].operation == operation) return i;
  throw std::runtime_error("no item " + std::string(operation));
}

// Runs an operation by looking its name up in the component's type, so the tests also prove that
// the operation is registered under that name. A missing one is a fatal failure that leaves this
// helper only; the calling test goes on.
void call(engine::Component& c, std::string_view operation, const engine::Arg& arg = {}) {
  const engine::OpInfo* op = c.type().op(engine::Name(operation));
  ASSERT_NE(op, nullptr) << operation;
  op->call(c, arg);
}

// A shop with its balance label, its banner (hidden) and every ownership label, under `screen`.
shopp& makeShop(WardrobeWorld& w, const std::string& screen = "Shop") {
  // Every path starts with the screen's name, so two shops in one world have labels and banners of
  // their own.
  shopp& shop = w.object(screen).addComponent<shopp>();
  shop.diamond = &w.label(screen + "UI/Balance");
  engine::SceneObject& banner = w.objectAt(screen + "UI/Banner");
  banner.setActive(false);
  shop.bannernhed = &banner;
  // Items without an ownership text keep an empty reference in their slot, so the indices still
  // match the item table.
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    if (!kDiamondItems[i].ownershipText.empty())
      shop.ownershipTexts[i] = &w.label(screen + "UI/Owned/" + std::string(kDiamondItems[i].ownershipText));
  // The shop starts in this frame and loads its balance and ownership from the store. Whatever a
  // test wants loaded must be in the profile before makeShop is called.
  w.frames(1);
  return shop;
}

bool bannerShown(const shopp& shop) { return shop.bannernhed->activeSelf(); }

// "code for price" of each purchase reported.
struct PurchasesHeard : engine::EventListener {
  std::vector<std::string> purchases;
  void onEvent(const engine::Event& e) override {
    if (e.kind == "purchase") purchases.push_back(e.text("item") + " for " + std::to_string(static_cast<int>(e.number("price"))));
  }
};

TEST(DiamondShop, AnItemIsBoughtWithABalanceAtOrAboveItsPriceAndTheBannerTellsWhatIsLeft) {
  struct Case {
    const char* operation;
    int balance;
    int left;
    bool bought;
    bool banner;
  };
  // After a press the balance that is left is compared with the price of the same item, and the
  // banner shows when it is short. shirtt3 costs 30 and leaves 70, enough for another, so no
  // banner; shirtt6 costs 299 and leaves 51 of 350, so the item is bought and the banner shows
  // too.
  const Case cases[] = {
      {"shirtt1", 9, 9, false, true},     // short by one: only the banner
      {"shirtt1", 10, 0, true, true},     // at the price: bought, and 0 is short of the price
      {"shirtt3", 100, 70, true, false},  // enough left for another
      {"shirtt6", 350, 51, true, true},  {"lg5", 10000, 1, true, true},
      {"pant1", 10, 0, true, true},      {"gs6", 299, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " with " + std::to_string(c.balance));
    WardrobeWorld w;
    PurchasesHeard heard;
    // Declared after the world and the listener object, so it is destroyed first and stops
    // listening while both still exist.
    const engine::ScopedListener listening(w.runtime.events(), heard);
    // The diamond balance is kept under the key "name".
    w.profile().setInt("name", c.balance);
    shopp& shop = makeShop(w);
    call(shop, c.operation);
    w.frames(1);
    const DiamondItem& item = kDiamondItems[rowOf(c.operation)];
    EXPECT_EQ(shop.diamonnds, c.left);
    EXPECT_EQ(w.profile().getInt("name"), c.left) << "the balance reaches the store with the next frame";
    EXPECT_EQ(shop.ownedFlags[rowOf(c.operation)], c.bought);
    EXPECT_EQ(bannerShown(shop), c.banner);
    // The event carries the item's code, the text that is also stored as worn, and not the name of
    // the operation that was pressed.
    const std::vector<std::string> reported = {std::string(item.code()) + " for " + std::to_string(item.price)};
    EXPECT_EQ(heard.purchases, c.bought ? reported : std::vector<std::string>{});
    if (c.bought) {
      EXPECT_EQ(w.profile().getString(item.wornKey().name), item.code());
      EXPECT_EQ(w.profile().getString(item.ownedKey().name), item.marker());
    } else {
      EXPECT_EQ(w.profile().keys(), std::vector<std::string>{"name"}) << "nothing but the balance is written";
    }
    EXPECT_EQ(shop.diamond->text, std::to_string(c.balance)) << "the label waits for the next load";
  }
}

TEST(DiamondShop, AnOwnedItemIsWornAgainAndAgainWithoutCharge) {
  WardrobeWorld w;
  w.profile().setInt("name", 100);
  shopp& shop = makeShop(w);
  // The two purchases take 30 and 10 from 100. The balance of 60 further down shows that none of
  // the later presses cost anything.
  call(shop, "shirtt3");  // 30
  call(shop, "shirtt2");  // 10
  EXPECT_EQ(w.profile().getString("shirts"), "shirt2");
  for (int i = 0; i < 5; ++i) call(shop, "shirtt3");
  EXPECT_EQ(shop.diamonnds, 60);
  EXPECT_EQ(w.profile().getString("shirts"), "shirt3");
  EXPECT_FALSE(bannerShown(shop));

  // Set on the shop directly, past the store, because the shop decides by its own field. Wearing
  // needs no balance, but the banner check still runs after it.
  shop.diamonnds = 0;
  call(shop, "shirtt2");
  EXPECT_EQ(w.profile().getString("shirts"), "shirt2") << "worn even while broke";
  EXPECT_EQ(shop.diamonnds, 0);
  EXPECT_TRUE(bannerShown(shop)) << "0 is short of the price";
  call(shop, "dhedclose");
  EXPECT_FALSE(bannerShown(shop));
}

TEST(DiamondShop, OwnershipComesBackFromTheStoreAtTheNextLoadOnlyWithTheItemsOwnMarker) {
  WardrobeWorld w;
  engine::ProfileStore& p = w.profile();
  // Keys and markers are fixed texts that differ from item to item: "purhased" is right for pants
  // 1 and wrong for pants 2. Each entry here is either an exact match or a near miss.
  p.setString("shits1", "purchased");
  p.setString("pants1", "purchased");   // not the marker of pants 1
  p.setString("pants2", "purhased");    // nor of pants 2
  p.setString("shirts2", "Purchased");  // exact text only
  p.setString("ekbare386", "purchased");
  p.setInt("name", 5);
  shopp& shop = makeShop(w);
  EXPECT_EQ(shop.diamonnds, 5);
  EXPECT_EQ(shop.diamond->text, "5");
  EXPECT_EQ(shop.ownershipTexts[rowOf("shirtt1")]->text, "purchased");
  EXPECT_TRUE(shop.ownedFlags[rowOf("shirtt1")]);
  EXPECT_FALSE(shop.ownedFlags[rowOf("pant1")]);
  EXPECT_FALSE(shop.ownedFlags[rowOf("pant2")]);
  EXPECT_FALSE(shop.ownedFlags[rowOf("shirtt2")]);
  EXPECT_TRUE(shop.ownedFlags[rowOf("gs6")]) << "gun skin 6 is not sold twice";
  EXPECT_EQ(shop.ownershipTexts[rowOf("shirtt3")]->text, "") << "an absent key reads empty";

  // This time the exact marker of pants 1 is stored, and purchasecheck with the following frame
  // brings label and flag up to date in the running shop, without a new load.
  p.setString("pants1", "purhased");
  call(shop, "purchasecheck");
  w.frames(1);
  EXPECT_EQ(shop.ownershipTexts[rowOf("pant1")]->text, "purhased");
  EXPECT_TRUE(shop.ownedFlags[rowOf("pant1")]);
  p.setString("pants1", "gone");
  call(shop, "purchasecheck");
  w.frames(1);
  EXPECT_TRUE(shop.ownedFlags[rowOf("pant1")]) << "a flag once set stays set";
}

TEST(DiamondShop, TheResetDisownsElevenItemsFromTheNextLoadOnAndWearsNothing) {
  WardrobeWorld w;
  w.profile().setInt("name", 100);
  shopp& shop = makeShop(w);
  // The four items cost 40 together, which leaves the 60 seen below.
  for (const char* item : {"shirtt1", "ha1", "ha2", "gs1"}) call(shop, item);
  // The reset overwrites worn and ownership keys with texts that match no item, instead of
  // removing the keys.
  call(shop, "resett");
  EXPECT_EQ(w.profile().getString("shirts"), "shirtijhf1");
  EXPECT_EQ(w.profile().getString("hair"), "pafgt1");
  EXPECT_EQ(w.profile().getString("ekbare1"), "purcthhased");
  EXPECT_EQ(w.profile().getString("ekbare2"), "purchased") << "not one of the eleven";
  // The shop's flags are still set after the reset, so ha1 is worn without charge. Unlike shirt 1,
  // wearing it does not write its ownership marker again, which is why the next shop owns shirtt1
  // but not ha1.
  call(shop, "ha1");
  EXPECT_EQ(shop.diamonnds, 60) << "still owned until the next load";
  EXPECT_EQ(w.profile().getString("hair"), "pat1");
  call(shop, "shirtt1");  // wearing shirt 1 writes its marker again
  EXPECT_EQ(w.profile().getString("shits1"), "purchased");
  // Gives the shop a frame to write its balance of 60 to the store, where the next shop reads it.
  w.frames(1);

  // A second shop under another screen name stands in for the next load: it starts with clear
  // flags and knows only what the store holds.
  shopp& next = makeShop(w, "Next");
  EXPECT_EQ(next.diamonnds, 60);
  EXPECT_TRUE(next.ownedFlags[rowOf("shirtt1")]);
  EXPECT_FALSE(next.ownedFlags[rowOf("ha1")]);
  EXPECT_TRUE(next.ownedFlags[rowOf("ha2")]);
  EXPECT_FALSE(next.ownedFlags[rowOf("gs1")]);
}

TEST(DiamondShop, ErasingTheProfileLeavesAFreshShopAtTheNextLoad) {
  WardrobeWorld w;
  w.profile().setInt("name", 40);
  w.profile().setString("namee", "Remy");
  shopp& shop = makeShop(w);
  call(shop, "gw1");
  w.frames(1);
  auto& premium = w.object("Premium").addComponent<inappurone>();
  call(premium, "deletall");
  EXPECT_TRUE(w.profile().keys().empty());
  // Has to come before the next shop is made, because makeShop runs a frame in which a shop that
  // is still active could write its old balance into the erased store.
  shop.object().setActive(false);  // the screen is left

  shopp& next = makeShop(w, "Next");  // its first frame writes the balance it loaded: 0
  EXPECT_EQ(next.diamonnds, 0);
  EXPECT_FALSE(next.ownedFlags[rowOf("gw1")]);
  EXPECT_EQ(next.ownershipTexts[rowOf("gw1")]->text, "");
  EXPECT_EQ(w.profile().getString("namee"), "");
}

TEST(DiamondShop, EarnedDiamondsAddUpToTheLargestBalanceAndOnlyWholePositiveAmountsCount) {
  struct Case {
    int balance;
    double amount;
    int after;
  };
  // Fractions are cut off before adding, so 2.9 gives 2 and 0.5 gives nothing. Negative amounts
  // and NaN change nothing, and sums beyond INT_MAX stop there. NaN and 1e30 have no int value and
  // converting them is undefined, so they must be caught while still doubles. A negative balance
  // is added to as it is: -50 and 60 make 10.
  const Case cases[] = {
      {0, 150, 150},      {5, 2.9, 7},   {5, 0.5, 5}, {5, -20, 5}, {5, std::nan(""), 5}, {INT_MAX - 1, 5, INT_MAX},
      {0, 1e30, INT_MAX}, {-50, 60, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
    WardrobeWorld w;
    w.profile().setInt("name", c.balance);
    shopp& shop = makeShop(w);
    call(shop, "addDiamonds", c.amount);
    w.frames(1);
    EXPECT_EQ(w.profile().getInt("name"), c.after);
  }
}

TEST(DiamondShop, WithoutItsLabelsAndBannerTheShopStillSellsAndKeepsTheStore) {
  WardrobeWorld w;
  w.profile().setInt("name", 15);
  // Made without makeShop, so its label, banner and ownership references are all empty.
  shopp& shop = w.object("Bare").addComponent<shopp>();
  w.frames(1);
  // Costs 10 of the 15, leaving 5, which is too little for chcc2. The second press then takes the
  // path that would show the banner.
  call(shop, "chcc1");
  call(shop, "chcc2");  // short: the banner it lacks is not shown
  w.frames(1);
  EXPECT_EQ(w.profile().getInt("name"), 5);
  EXPECT_EQ(w.profile().getString("cap1"), "purchased");
  EXPECT_FALSE(w.profile().hasKey("cap2"));
}

}  // namespace
