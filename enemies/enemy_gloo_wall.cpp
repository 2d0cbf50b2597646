/*
 * Each frame turns the object toward its target, then passes a row of guards to a one-time clone
 * of the wall template; the turn comes first, so it goes on whether or not a wall is left.
 */
#include "enemies/enemy_gloo_wall.h"

#include "core/health_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace isledrop {

namespace {
constexpr float kWallHealth = 50;  // at or below it the bot takes cover
}  // namespace

void enemygloowall::update() {
  if (const engine::SceneObject* target = player.get()) transform().lookAt(target->transform().position());
  const HealthManager* health = engine::componentOn<HealthManager>(thisenem);
  // The bound is inclusive: health of 50 goes on to the drop, 51 ends the frame here.
  if (!health || health->health > kWallHealth || !shouldusegloowall) return;
  const engine::SceneObject* wall = enemgloowall.get();
  const engine::SceneObject* at = thiss.get();
  if (!wall || !at) return;
  scene().instantiate(*wall, at->transform().position(), at->transform().rotation());
  // Cleared only after the clone, so a frame with the template or the place unset keeps the wall
  // for a later one.
  shouldusegloowall = false;
}

void registerEnemyGlooWallTypes(engine::TypeRegistry& registry) {
  registry.add<enemygloowall>("enemygloowall")
      .field("enemgloowall", &enemygloowall::enemgloowall, "template: the gloo wall")
      .field("player", &enemygloowall::player, "what the bot faces")
      .field("thisenem", &enemygloowall::thisenem, "carries the bot's HealthManager")
      .field("shouldusegloowall", &enemygloowall::shouldusegloowall, "the wall is still to come; cleared by the drop")
      .field("thiss", &enemygloowall::thiss, "where the wall stands");
}

}  // namespace isledrop
