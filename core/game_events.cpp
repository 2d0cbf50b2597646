/*
 * Turns each call into one event sent from the given component. The quoted field names are what
 * readers of the stream look for, so they must match the header's list.
 */
#include "core/game_events.h"

namespace isledrop {

void reportDamage(const engine::Component& health, float amount, float left, const engine::SceneObject* by) {
  engine::report(health, event::damage, {{"amount", amount}, {"health", left}, {"by", by}});
}

void reportPickup(const engine::Component& at, std::string_view item, int amount) {
  engine::report(at, event::pickup, {{"item", item}, {"amount", amount}});
}

void reportPurchase(const engine::Component& at, std::string_view item, int price) {
  engine::report(at, event::purchase, {{"item", item}, {"price", price}});
}

}  // namespace isledrop
