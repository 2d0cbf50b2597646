/*
 * Calls the registration function of each game module on one shared registry. The order matters
 * where one module builds on another, so the weapons have to stay ahead of the enemies. A new
 * module needs its header and its call added here.
 */
#include "game/register.h"

#include "camera/register.h"
#include "core/register.h"
#include "enemies/register.h"
#include "loot/register.h"
#include "menus/register.h"
#include "player/register.h"
#include "skydrop/register.h"
#include "vehicles/register.h"
#include "weapons/register.h"

namespace isledrop {

void registerGameTypes(engine::TypeRegistry& registry) {
  registerCoreTypes(registry);
  registerPlayerTypes(registry);
  registerWeaponTypes(registry);
  registerEnemyTypes(registry);  // the gunner bot's gun builds on the weapons' Firearm
  registerCameraTypes(registry);
  registerSkydropTypes(registry);
  registerCarTypes(registry);
  registerLootTypes(registry);
  registerMenuTypes(registry);
}

}  // namespace isledrop
