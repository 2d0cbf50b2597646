/*
 * Two constant tables drive this code: one turns a diamond balance into a level, the other ties
 * each tab operation to its panel. Each frame the balance is read from the shop component and the
 * name from the profile, and both go straight into labels, so nothing is cached here. The other
 * methods answer registered operations by switching panels or storing the typed name. The tab
 * table, the panel array and ShopPanel share one order, and the registration loops and showPanel
 * rely on it.
 */
#include "wardrobe/shop_screen.h"

#include <string>

#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "wardrobe/diamond_shop.h"
#include "wardrobe/profile.h"

namespace isledrop {

namespace {

struct LevelThreshold {
  int diamonds;  // the balance that reaches the level
  int level;
};

// Must stay in ascending order, because levelOf keeps the last threshold it passes. A balance of
// 820 passes 50 up to 800 and not 850, so it gives level 6.
constexpr std::array<LevelThreshold, 10> kLevels{{
    {50, 1},
    {100, 2},
    {200, 3},
    {400, 4},
    {600, 5},
    {800, 6},
    {850, 7},
    {900, 8},
    {950, 9},
    {1000, 10},
}};

struct Tab {
  const char* operation;  // the tab button's operation
  const char* panel;      // the field of the panel it shows
};

// An entry's index is cast to ShopPanel and also picks the slot in panels, so moving a row without
// moving its enumerator would make a tab show the wrong panel.
constexpr std::array<Tab, kShopPanelCount> kTabs{{
    {"shirt", "shirts"},
    {"pan", "pants"},
    {"shoe", "shoes"},
    {"helm", "helmet"},
    {"mas", "mask"},
    {"leg", "legn"},
    {"car", "cars"},
}};

}  // namespace

int levelOf(int diamonds) {
  int reached = 0;
  for (const LevelThreshold& t : kLevels)
    if (diamonds >= t.diamonds) reached = t.level;
  return reached;
}

// The result label is filled only here, so a result written to the profile later does not reach it
// through this component.
void shopandlevelman::start() {
  showName();
  if (engine::Text* result = winorloose.get()) result->text = profile::read(*this, profile::kMatchResult);
}

void shopandlevelman::update() {
  showLevel();
  showName();
}

void shopandlevelman::showLevel() {
  const shopp* shop = engine::componentOn<shopp>(shoopcon);
  engine::Text* label = level.get();
  if (!shop || !label) return;
  // A reached level of 0 writes nothing, so a balance that falls from 50 to 40 leaves "1" on the
  // label.
  if (const int reached = levelOf(shop->diamonnds); reached > 0) label->text = std::to_string(reached);
}

void shopandlevelman::showName() {
  if (engine::Text* label = nameloader.get()) label->text = profile::read(*this, profile::kPlayerName);
}

// The write comes before showName, which reads the name back from the profile. Without a text box
// nothing is written, but the panel still closes.
void shopandlevelman::savename() {
  if (const engine::InputField* field = textbox.get()) profile::write(*this, profile::kPlayerName, field->text);
  showName();
  close();
}

void shopandlevelman::edit() { engine::setActive(inputf, true); }

void shopandlevelman::close() { engine::setActive(inputf, false); }

void shopandlevelman::showPanel(ShopPanel shown) {
  for (size_t i = 0; i < kShopPanelCount; ++i) engine::setActive(panels[i], i == static_cast<size_t>(shown));
}

void shopandlevelman::open() { engine::setActive(full, true); }

void shopandlevelman::closee() { engine::setActive(full, false); }

void registerShopScreenTypes(engine::TypeRegistry& registry) {
  auto type = registry.add<shopandlevelman>("shopandlevelman");
  type.field("shoopcon", &shopandlevelman::shoopcon, "carries the shopp whose balance gives the level")
      .field("level", &shopandlevelman::level, "the level label; keeps its text below the first threshold")
      .field("textbox", &shopandlevelman::textbox, "where the player types the name")
      .field("nameloader", &shopandlevelman::nameloader, "the name label")
      .field("inputf", &shopandlevelman::inputf, "the name entry panel")
      .field("winorloose", &shopandlevelman::winorloose, "the result label");
  for (size_t i = 0; i < kShopPanelCount; ++i)
    type.field(kTabs[i].panel, &shopandlevelman::panels, i,
               std::string("category panel shown by the tab ") + kTabs[i].operation);
  type.field("full", &shopandlevelman::full, "a panel that open shows and closee hides")
      .op("savename", &shopandlevelman::savename)
      .op("edit", &shopandlevelman::edit)
      .op("close", &shopandlevelman::close);
  // The index is captured by value because the operation is called after the loop has ended, when
  // a reference to i would dangle.
  for (size_t i = 0; i < kShopPanelCount; ++i)
    type.op(kTabs[i].operation, [i](shopandlevelman& s) { s.showPanel(static_cast<ShopPanel>(i)); });
  type.op("open", &shopandlevelman::open).op("closee", &shopandlevelman::closee);
}

}  // namespace isledrop
