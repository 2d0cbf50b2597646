/*
 * Gathers the registration functions of the weapon headers behind one call that fills the registry
 * it is given.
 */
#include "weapons/register.h"

#include "weapons/explosives.h"
#include "weapons/firearm.h"
#include "weapons/firing.h"
#include "weapons/item_counters.h"
#include "weapons/loadout.h"
#include "weapons/melee.h"
#include "weapons/recoil_scope_button.h"
#include "weapons/scopes.h"
#include "weapons/throwables.h"
#include "weapons/weapon_base.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

// Nothing is kept between calls and the registry stays the caller's. A new weapon component needs
// its own call in this list to be registered through here.
void registerWeaponTypes(engine::TypeRegistry& registry) {
  registerWeaponBobTypes(registry);
  registerFiringTypes(registry);
  registerScopeTypes(registry);
  registerRecoilScopeButtonTypes(registry);
  registerFirearmTypes(registry);
  registerWeaponBaseTypes(registry);  // after the Firearm it builds on
  registerMeleeTypes(registry);
  registerLoadoutTypes(registry);
  registerThrowableTypes(registry);
  registerItemCounterTypes(registry);
  registerExplosiveTypes(registry);
}

}  // namespace isledrop
