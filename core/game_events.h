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
inline constexpr std::string_view skydrop = "skydrop";    // where the drop moves on: phase (one of the phases below)
inline constexpr std::string_view wave = "wave";      // at the spawner: wave (1 at its start), health, speed, damage
inline constexpr std::string_view reward = "reward";  // at the victim's KillReward: exp, fund (as paid, 0 unpaid)
inline constexpr std::string_view car = "car";        // at the car: driven (true getting in, false out)
inline constexpr std::string_view speeding = "speeding";  // at the speed trap: car, speed (km/h), limit
inline constexpr std::string_view outfit = "outfit";      // where the outfit is put on: category, item (its code)
}  // namespace event

// A hit's part: a box collider with health is a head.
inline constexpr std::string_view kHead = "head";
inline constexpr std::string_view kBody = "body";

// The sky drop's phases, in the order a match goes through them: the plane's ride begins, the
// exit starts the free fall, the parachute opens, the first touch-down hands over to the ground.
namespace phase {
inline constexpr std::string_view plane = "plane";
inline constexpr std::string_view freeFall = "free_fall";
inline constexpr std::string_view parachute = "parachute";
inline constexpr std::string_view ground = "ground";
}  // namespace phase

// What a health component lost, however it arrived (through ApplyDamage or a direct write):
// `amount` taken, `left` after it.
void reportDamage(const engine::Component& health, float amount, float left, const engine::SceneObject* by);

// Loot and shops report what the player gains through these, at the component that hands it over.
void reportPickup(const engine::Component& at, std::string_view item, int amount = 1);
void reportPurchase(const engine::Component& at, std::string_view item, int price);
// The sky drop reaching `phase`, at the component that moves it on.
void reportSkydropPhase(const engine::Component& at, std::string_view phase);

}  // namespace isledrop
