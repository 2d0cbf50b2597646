#pragma once
// The game's kinds on the engine's event stream (platform/core/events.h), with the fields each
// carries, and the reports more than one subsystem makes. Paths name objects; "by" and
// "shooter" are the character or bot that did it, empty when nobody is known.
#include <string_view>

#include "platform/core/events.h"

namespace isledrop {

namespace event {
inline constexpr std::string_view shot = "shot";          // at the gun: weapon, shooter
inline constexpr std::string_view hit = "hit";            // at the gun: weapon, shooter, target, part, damage
inline constexpr std::string_view damage = "damage";      // at the health: amount, health (left), by
inline constexpr std::string_view death = "death";        // at the health: branch ("player" for the player), by
inline constexpr std::string_view kill = "kill";          // at the health: branch, by; a car's death is none
inline constexpr std::string_view pickup = "pickup";      // at the taker: item, amount
inline constexpr std::string_view purchase = "purchase";  // at the buyer: item, price
inline constexpr std::string_view stance = "stance";      // at the character: stance (its animation set)
inline constexpr std::string_view spawn = "spawn";        // at the clone: template (an enemy spawner's)
inline constexpr std::string_view win = "win";            // at the match counters: the match is won
}  // namespace event

// A hit's part: a box collider with health is a head.
inline constexpr std::string_view kHead = "head";
inline constexpr std::string_view kBody = "body";

// What a health component lost, however it arrived (through ApplyDamage or a direct write):
// `amount` taken, `left` after it.
void reportDamage(const engine::Component& health, float amount, float left, const engine::SceneObject* by);

// Loot and shops report what the player gains through these, at the component that hands it over.
void reportPickup(const engine::Component& at, std::string_view item, int amount = 1);
void reportPurchase(const engine::Component& at, std::string_view item, int price);

}  // namespace isledrop
