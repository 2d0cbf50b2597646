#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The weapons: the player's firearm with its fire buttons, sights and bob, the loadout, the melee
// bots' controllers, the launchers, the item counters and the projectiles that explode.
void registerWeaponTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
