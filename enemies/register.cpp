/*
 * Hands the registry it is given to the enemy modules' registration functions, one after another.
 * A second call on the same registry would add the same types again, which is an error.
 */
#include "enemies/register.h"

#include "enemies/chasing.h"
#include "enemies/enemy.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_gloo_wall.h"
#include "enemies/gun_system.h"
#include "enemies/kxp.h"
#include "enemies/spawners.h"

namespace isledrop {

void registerEnemyTypes(engine::TypeRegistry& registry) {
  registerWalkerTypes(registry);
  registerKxpTypes(registry);
  registerGunSystemTypes(registry);
  registerEnemyGlooWallTypes(registry);
  registerGunnerBotTypes(registry);
  registerChasingTypes(registry);
  registerSpawnerTypes(registry);
}

}  // namespace isledrop
