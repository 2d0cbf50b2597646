/*
 * Turns button presses into profile writes, with the item table deciding which key and code each
 * button stores.
 */
#include "wardrobe/premium_shop.h"

#include "wardrobe/profile.h"

namespace isledrop {

// `item` is a table row, not the item within its category: row 13, "purhelmeta6", has e.item 4 and
// stores "helmet5" under "helmetnew".
void inappurone::equip(size_t item) {
  const PremiumEquip& e = kPremiumEquips[item];
  profile::write(*this, e.category->worn, e.category->codes[e.item]);
}

void inappurone::clearallc() {
  // Overwrites the keys with values no check matches, rather than removing them.
  for (const profile::PremiumCategory* c : profile::kPremiumClearOrder) profile::write(*this, c->worn, c->cleared);
}

void inappurone::deletall() { profile::eraseAll(*this); }

void registerPremiumShopTypes(engine::TypeRegistry& registry) {
  auto type = registry.add<inappurone>("inappurone");
  for (size_t i = 0; i < kPremiumEquips.size(); ++i)
    type.op(kPremiumEquips[i].operation, [i](inappurone& shop) { shop.equip(i); });
  type.op("clearallc", &inappurone::clearallc).op("deletall", &inappurone::deletall);
}

}  // namespace isledrop
