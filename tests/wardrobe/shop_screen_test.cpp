// The wardrobe screen around the shop: the level label, the name, the tabs, the helmet pair.
#include "wardrobe/shop_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/wardrobe/wardrobe_world.h"
#include "wardrobe/diamond_shop.h"
#include "wardrobe/helmet_choice.h"

namespace {

using namespace isledrop;
using wardrobetest::WardrobeWorld;

struct Screen {
  shopp& shop;
  shopandlevelman& screen;
};

// Builds the shop and the screen, then runs one frame so that both have started. Values the test
// wants loaded at the start, such as the balance in "name", must be in the profile before this
// call.
Screen makeScreen(WardrobeWorld& w) {
  shopp& shop = w.object("Shop").addComponent<shopp>();
  auto& screen = w.object("Screen").addComponent<shopandlevelman>();
  screen.shoopcon = &shop.object();
  screen.level = &w.label("UI/Level");
  screen.level->text = "Level";
  screen.nameloader = &w.label("UI/Name");
  screen.winorloose = &w.label("UI/Result");
  screen.winorloose->text = "scene text";
  screen.textbox = &w.widget<engine::InputField>("UI/Entry/Field");
  screen.inputf = &w.objectAt("UI/Entry");
  screen.full = &w.objectAt("UI/Full");
  // The order must match the tabs array in the tab test, which pairs them by index: tab 3, "helm",
  // opens panel 3, "Helmet".
  const char* panels[] = {"Shirts", "Pants", "Shoes", "Helmet", "Mask", "Legendary", "Cars"};
  for (size_t i = 0; i < kShopPanelCount; ++i) screen.panels[i] = &w.objectAt(std::string("UI/Panels/") + panels[i]);
  w.frames(1);
  return {shop, screen};
}

// Goes through the operation registered under the name, so the spelling of each operation is
// tested along with its effect.
void call(engine::Component& c, std::string_view operation) { c.type().op(engine::Name(operation))->call(c, {}); }

TEST(ShopScreen, TheLevelIsTheHighestThresholdTheBalanceReaches) {
  struct Case {
    int diamonds;
    int level;
  };
  // Values on both sides of a threshold show that reaching it is enough: 49 gives 0 and 50 gives
  // 1, 999 gives 9 and 1000 gives 10. A negative balance stays at 0 and a very large one at 10.
  const Case cases[] = {{-5, 0},  {0, 0},   {49, 0},  {50, 1},  {99, 1},  {100, 2}, {200, 3},   {399, 3},   {400, 4},
                        {600, 5}, {849, 6}, {850, 7}, {900, 8}, {950, 9}, {999, 9}, {1000, 10}, {99999, 10}};
  for (const Case& c : cases) EXPECT_EQ(levelOf(c.diamonds), c.level) << c.diamonds;
}

TEST(ShopScreen, TheLevelLabelKeepsItsLastLevelBelowTheFirstThreshold) {
  WardrobeWorld w;
  w.profile().setInt("name", 49);
  Screen s = makeScreen(w);
  EXPECT_EQ(s.screen.level->text, "Level") << "the scene's text stays below 50";
  s.shop.diamonnds = 120;
  w.frames(1);
  EXPECT_EQ(s.screen.level->text, "2");
  // A balance of 30 is level 0, for which the label is not written, so the 2 from the balance of
  // 120 remains.
  s.shop.diamonnds = 30;
  w.frames(1);
  EXPECT_EQ(s.screen.level->text, "2") << "spending down leaves the last level shown";
}

TEST(ShopScreen, TheNameIsSavedFromTheEntryAndShownFromTheStoreEveryFrame) {
  WardrobeWorld w;
  w.profile().setString("namee", "Remy");
  Screen s = makeScreen(w);
  EXPECT_EQ(s.screen.nameloader->text, "Remy");
  EXPECT_EQ(s.screen.winorloose->text, "") << "nothing writes the result";

  call(s.screen, "edit");
  EXPECT_TRUE(s.screen.inputf->activeSelf());
  s.screen.textbox->submit("Sandi");
  call(s.screen, "savename");
  EXPECT_EQ(w.profile().getString("namee"), "Sandi");
  EXPECT_EQ(s.screen.nameloader->text, "Sandi");
  EXPECT_FALSE(s.screen.inputf->activeSelf());

  call(s.screen, "edit");  // a hidden field takes no text
  s.screen.textbox->submit("");
  call(s.screen, "savename");
  // An empty entry is saved as an empty name; the key is not removed.
  EXPECT_TRUE(w.profile().hasKey("namee"));
  EXPECT_EQ(s.screen.nameloader->text, "");

  w.profile().setString("namee", "from elsewhere");
  w.frames(1);
  EXPECT_EQ(s.screen.nameloader->text, "from elsewhere");
}

TEST(ShopScreen, EachTabShowsItsPanelAndHidesTheOtherSix) {
  WardrobeWorld w;
  Screen s = makeScreen(w);
  const char* tabs[] = {"shirt", "pan", "shoe", "helm", "mas", "leg", "car"};
  // The tabs run on one screen without a reset, so each step also checks that the panel opened by
  // the step before is hidden.
  for (size_t tab = 0; tab < kShopPanelCount; ++tab) {
    call(s.screen, tabs[tab]);
    for (size_t panel = 0; panel < kShopPanelCount; ++panel)
      EXPECT_EQ(s.screen.panels[panel]->activeSelf(), panel == tab) << tabs[tab] << " panel " << panel;
  }
  call(s.screen, "closee");
  EXPECT_FALSE(s.screen.full->activeSelf());
  call(s.screen, "open");
  EXPECT_TRUE(s.screen.full->activeSelf());
}

TEST(HelmetChoice, TheLastChoiceIsStoredAndShownAtTheNextStart) {
  WardrobeWorld w;
  auto& buttons = w.object("Buttons").addComponent<savtes>();
  w.frames(1);
  call(buttons, "sav");
  call(buttons, "savn");
  EXPECT_EQ(w.profile().getString("name"), "bluehelm");

  auto& shown = w.object("Shown").addComponent<sa>();
  shown.jg = &w.label("UI/Helmet");
  shown.helme = &w.objectAt("Helme");
  shown.helm = &w.objectAt("Helm");
  shown.helme->setActive(false);
  shown.helm->setActive(false);
  w.frames(1);
  EXPECT_FALSE(shown.helme->activeSelf());
  EXPECT_TRUE(shown.helm->activeSelf());
  // The label's text decides here, not the store: the profile still holds "bluehelm", yet this
  // text brings up the other helmet on the next frame.
  shown.jg->text = "bluehelme";
  w.frames(1);
  EXPECT_TRUE(shown.helme->activeSelf());
  EXPECT_TRUE(shown.helm->activeSelf()) << "never hidden again";
}

TEST(HelmetChoice, TheChoiceAndTheBalanceShareTheKeyAndEachWriteReplacesTheOther) {
  WardrobeWorld w;
  w.profile().setInt("name", 70);
  makeScreen(w);  // the shop runs on the same screen
  auto& buttons = w.object("Buttons").addComponent<savtes>();
  w.frames(1);
  call(buttons, "sav");
  EXPECT_EQ(w.profile().getString("name"), "bluehelme");
  // A text under the key reads as 0 when asked for as an integer. The shop keeps its 70 in memory
  // and writes it on the next frame, which in turn replaces the helmet text.
  EXPECT_EQ(w.profile().getInt("name"), 0);
  w.frames(1);
  EXPECT_EQ(w.profile().getInt("name"), 70) << "the running shop puts its balance back";
  EXPECT_EQ(w.profile().getString("name"), "");
}

}  // namespace
