/*
 * Sells and equips wardrobe items against the profile store. Loading fills the balance and the
 * ownership labels; each update writes the balance back and turns matching labels into owned
 * flags; a button press enters choose, which buys if needed and then wears. kDiamondItems,
 * ownershipTexts and ownedFlags share one row index, so their orders must agree. Purchases and
 * rewards change the balance in memory, and the store follows at the next update.
 */
#include "wardrobe/diamond_shop.h"

#include <climits>
#include <string>

#include "core/game_events.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "wardrobe/profile.h"

namespace isledrop {

namespace {

// "shirt 1", "gun skin 6": for the fields' docs.
std::string itemName(const DiamondItem& item) {
  return std::string(item.inCategory().name) + " " + std::to_string(item.number);
}

}  // namespace

void shopp::start() { loadFromStore(); }

void shopp::update() {
  // Relies on start having loaded the balance: otherwise the default 0 would replace the stored
  // one.
  profile::write(*this, profile::kDiamonds, diamonnds);
  // The label must equal the marker exactly. Any other text leaves the flag alone, so a label
  // still holding its text from loading does not undo a fresh purchase.
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    if (const engine::Text* label = ownershipTexts[i].get(); label && label->text == kDiamondItems[i].marker())
      ownedFlags[i] = true;
}

void shopp::choose(size_t row) {
  const int price = kDiamondItems[row].price;
  if (!ownedFlags[row]) {
    // A balance equal to the price is enough: 50 diamonds buy a 50-diamond item. With 49 the
    // banner shows and the return keeps an unowned item from being worn.
    if (diamonnds < price) {
      dhed();
      return;
    }
    buy(row);
  }
  wear(row);
  if (diamonnds < price) dhed();
}

void shopp::buy(size_t row) {
  const DiamondItem& item = kDiamondItems[row];
  profile::write(*this, item.wornKey(), item.code());
  // The stored marker carries ownership to the next load; the flag makes it count at once, because
  // the label is not refreshed here.
  profile::write(*this, item.ownedKey(), item.marker());
  ownedFlags[row] = true;
  // Cannot go below zero, as choose, the only caller, has already compared the balance with the
  // price.
  diamonnds -= item.price;
  reportPurchase(*this, item.code(), item.price);
}

void shopp::wear(size_t row) {
  const DiamondItem& item = kDiamondItems[row];
  // A category has one worn key, so wearing shirt 3 replaces shirt 1 as the worn shirt.
  profile::write(*this, item.wornKey(), item.code());
  if (item.wearingRewritesMarker) profile::write(*this, item.ownedKey(), item.marker());
}

void shopp::dhed() { engine::setActive(bannernhed, true); }

void shopp::dhedclose() { engine::setActive(bannernhed, false); }

void shopp::purchasecheck() { loadFromStore(); }

void shopp::loadFromStore() {
  diamonnds = profile::read(*this, profile::kDiamonds);
  if (engine::Text* label = diamond.get()) label->text = std::to_string(diamonnds);
  for (size_t i = 0; i < kDiamondItemCount; ++i) {
    const DiamondItem& item = kDiamondItems[i];
    if (item.ownershipText.empty()) {
      // Gun skin 6 has no label to carry its ownership, so its owned key sets the flag itself:
      // otherwise every new load would sell it again.
      if (profile::read(*this, item.ownedKey()) == item.marker()) ownedFlags[i] = true;
    } else if (engine::Text* label = ownershipTexts[i].get()) {
      // Copies the stored text only; the next update compares it with the marker and sets the
      // flag.
      label->text = profile::read(*this, item.ownedKey());
    }
  }
}

void shopp::resett() {
  for (const profile::TextWrite& w : profile::kResetWrites) profile::write(*this, w.key, w.value);
}

void shopp::addDiamonds(double amount) {
  if (!(amount >= 1)) return;  // NaN too
  // Worked out in double, so a negative balance cannot overflow the subtraction. The comparison
  // comes before the cast because converting a double beyond int's range is undefined. At
  // 2147483600 the room is 47: adding 100 stops at INT_MAX, while adding 2.9 gives 2 more.
  const double room = static_cast<double>(INT_MAX) - diamonnds;
  diamonnds = amount >= room ? INT_MAX : diamonnds + static_cast<int>(amount);
}

void registerDiamondShopTypes(engine::TypeRegistry& registry) {
  auto type = registry.add<shopp>("shopp");
  type.field("diamonnds", &shopp::diamonnds, "the balance; replaced by the stored one before the first frame")
      .field("diamond", &shopp::diamond, "the balance label, as of the start or the last purchasecheck")
      .field("bannernhed", &shopp::bannernhed, "the short-of-diamonds banner");
  // Rows with an empty label name are skipped, as there is no name to register; their flags and
  // operations are still registered below.
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    if (const DiamondItem& item = kDiamondItems[i]; !item.ownershipText.empty())
      type.field(std::string(item.ownershipText), &shopp::ownershipTexts, i,
                 itemName(item) + ": its owned key's text, loaded at the start");
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    type.field(std::string(kDiamondItems[i].ownedFlag), &shopp::ownedFlags, i,
               itemName(kDiamondItems[i]) + ": set by buying or by its label, never cleared");
  // The row is captured by value, so each operation keeps its own after the loop has ended.
  for (size_t i = 0; i < kDiamondItemCount; ++i)
    type.op(kDiamondItems[i].operation, [i](shopp& shop) { shop.choose(i); });
  type.op("dhed", &shopp::dhed)
      .op("dhedclose", &shopp::dhedclose)
      .op("purchasecheck", &shopp::purchasecheck)
      .op("resett", &shopp::resett)
      .op("addDiamonds", &shopp::addDiamonds);
}

}  // namespace isledrop
