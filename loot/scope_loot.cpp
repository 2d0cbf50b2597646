/*
 * Grants one scope per item. After start has found the shared press flag and the sights, hos
 * polls, walks the table for the first kind this item has, takes the item and sets the matching
 * flag on the sights.
 */
#include "loot/scope_loot.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "weapons/scopes.h"

namespace isledrop {

namespace {

// Each scope kind of the item and the picked-up flag it sets on the sights, in the order the
// poll tests them.
struct ScopeKind {
  // Pointers to members, so one table serves every item: they are applied to the item being polled
  // and to the sights found at pickup.
  bool scopeloot::*isKind;
  bool scopesandironsigh::*pickedUp;
};
constexpr ScopeKind kScopeKinds[] = {
    {&scopeloot::isreddotsight, &scopesandironsigh::haspickedupakscope},
    {&scopeloot::isholo, &scopesandironsigh::haspickedupsgscope},
    {&scopeloot::is4x, &scopesandironsigh::haspickedupm4cscope},
    {&scopeloot::is6x, &scopesandironsigh::haspickedupm4ascope},
    {&scopeloot::is8x, &scopesandironsigh::haspickedupsnscope},
};

}  // namespace

void scopeloot::start() {
  findPickupFlag();
  sandi = scene().find("sandi");
}

void scopeloot::hos() {
  pollAgainInASecond();
  for (const ScopeKind& kind : kScopeKinds) {
    // Tested again on each round because a grant clears amm. With is4x and is8x both set, the
    // third row sets haspickedupm4cscope and the fourth round returns here before is8x is looked
    // at.
    if (!amm) return;
    if (!(this->*kind.isKind) || !pickupHeld()) continue;
    amm = false;
    scopepickup();
    // The item's fields are still usable after scopepickup, since removal waits for the end of the
    // frame. Without sights the item is taken but no scope is marked.
    if (auto* sights = engine::componentOn<scopesandironsigh>(sandi)) sights->*kind.pickedUp = true;
  }
}

void scopeloot::scopepickup() { finishPickup(); }

void registerScopeLootTypes(engine::TypeRegistry& registry) {
  registry.add<scopeloot>("scopeloot")
      .base<LootItem>()
      .field("ammopickupbtn", &scopeloot::ammopickupbtn, "the pick-up button, shown while the player is inside")
      .field("amm", &scopeloot::amm, "the player is inside and the scope is still there")
      .field("scope", &scopeloot::scope, "carried, not read")
      .field("sandi", &scopeloot::sandi, "carries the scopesandironsigh; looked up by name")
      .field("isreddotsight", &scopeloot::isreddotsight, "the AK's red dot sight")
      .field("isholo", &scopeloot::isholo, "the shotgun's holographic sight")
      .field("is4x", &scopeloot::is4x, "the M4 carbine's 4x scope")
      .field("is6x", &scopeloot::is6x, "the M4A1's 6x scope")
      .field("is8x", &scopeloot::is8x, "the sniper rifle's 8x scope")
      .op("hos", &scopeloot::hos)
      .op("scopepickup", &scopeloot::scopepickup);
}

}  // namespace isledrop
