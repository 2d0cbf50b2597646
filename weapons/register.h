#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The weapons: the player's firearm, its scope and bob, and the melee bots' controllers.
void registerWeaponTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
