/*
 * Passes one registry through the registration functions of the loot components. The order matters
 * for LootItem, which goes in before kinds such as healtkit and scopeloot that name it as their
 * base.
 */
#include "loot/register.h"

#include "loot/airdrop.h"
#include "loot/ammo_loot.h"
#include "loot/flare_gun.h"
#include "loot/flare_loot.h"
#include "loot/gloo_wall.h"
#include "loot/grenade_pack_loot.h"
#include "loot/health_kit_loot.h"
#include "loot/loot_item.h"
#include "loot/pickuploo.h"
#include "loot/scope_loot.h"
#include "loot/short_lived_effect.h"
#include "loot/weapon_loot.h"

namespace isledrop {

void registerLootTypes(engine::TypeRegistry& registry) {
  registerPickuplooTypes(registry);
  registerLootItemTypes(registry);  // the base every item kind names
  registerWeaponLootTypes(registry);
  registerAmmoLootTypes(registry);
  registerHealthKitLootTypes(registry);
  registerGrenadePackLootTypes(registry);
  registerScopeLootTypes(registry);
  registerFlareLootTypes(registry);
  // The flare gun names no base, so unlike flareloot it does not depend on LootItem going first.
  registerFlareGunTypes(registry);
  registerAirdropTypes(registry);
  registerGlooWallTypes(registry);
  registerShortLivedEffectTypes(registry);
}

}  // namespace isledrop
