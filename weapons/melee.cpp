#include "weapons/melee.h"

#include <optional>
#include <string_view>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "player/playerhealth.h"
#include "weapons/shot_effects.h"

namespace isledrop {

namespace {

// A direct write, as every melee blow is: it bypasses the player's damage factor and dead test.
void hurtPlayer(const engine::SceneObject* player, float damage) {
  if (auto* h = engine::componentOn<playerhealth>(player)) {
    h->health -= damage;
    reportDamage(*h, damage, h->health, nullptr);
  }
}

// This frame's look straight ahead from the bot, when the player is within reach, the look
// meets something tagged "Player" and the bot itself is alive.
template <class Melee>
std::optional<engine::RayHit> playerAhead(const Melee& m) {
  const engine::SceneObject* body = m.bot.get();
  const engine::SceneObject* target = m.Player.get();
  if (!body || !target) return std::nullopt;
  const engine::Vec3 from = body->transform().position();
  if (!(glm::distance(from, target->transform().position()) < static_cast<float>(m.MaxDist))) return std::nullopt;
  engine::RayHit hit;
  if (!engine::Physics::raycast(m.scene(), from, body->transform().forward(), hit) || hit.tag() != "Player")
    return std::nullopt;
  const auto* own = engine::componentOn<HealthManager>(m.enem);
  if (!own || own->health <= 0) return std::nullopt;
  return hit;
}

// The sound and the spark of a swing.
template <class Melee>
void impact(const Melee& m, const engine::RayHit& hit) {
  if (SoundManager* sounds = m.soundManager.get()) sounds->Play(m.gunFireSound);
  spawnRicochet(m.scene(), m.hitParticle, hit.point, hit.normal);
}

// A swing starts its attack state over in every frame it is made, even while it plays.
template <class Melee>
void swing(const Melee& m, const engine::RayHit& hit, std::string_view state) {
  impact(m, hit);
  if (auto* animator = engine::componentOn<engine::Animator>(m.bot)) animator->restart(state);
}

template <class Melee>
engine::TypeBuilder<Melee> addMelee(engine::TypeRegistry& registry, std::string name) {
  return registry.add<Melee>(std::move(name))
      .field("enem", &Melee::enem, "the bot's own body; a dead one (HealthManager) does not swing")
      .field("bot", &Melee::bot, "the animated body: where the bot stands and looks, its states")
      .field("gunFireSound", &Melee::gunFireSound, "the impact sound of a swing")
      .field("soundManager", &Melee::soundManager, "plays it")
      .field("hitParticle", &Melee::hitParticle, "template: the spark of a swing, removed after 1 s")
      .field("Player", &Melee::Player, "the player character, target of the blows")
      .field("MaxDist", &Melee::MaxDist, "attack distance, units")
      .field("shouldattack", &Melee::shouldattack, "a blow has landed")
      .field("damaege", &Melee::damaege, "health taken from the player per blow")
      .op("healthkoma", &Melee::healthkoma);
}

}  // namespace

void punch::update() {
  if (const auto hit = playerAhead(*this)) swing(*this, *hit, "punch");
}

void boxkataxpan::update() {
  const auto hit = playerAhead(*this);
  if (!hit) return;
  if (iskatana) {
    swing(*this, *hit, "kxp");
  } else if (ispan) {
    swing(*this, *hit, "pan");
  } else if (shouldattack) {
    hurtPlayer(hit->object, damaege);
    impact(*this, *hit);
    shouldattack = false;
  }
}

void punch::healthkoma() { hurtPlayer(Player.get(), damaege); }
void boxkataxpan::healthkoma() { hurtPlayer(Player.get(), damaege); }

void registerMeleeTypes(engine::TypeRegistry& registry) {
  addMelee<punch>(registry, "punch");
  addMelee<boxkataxpan>(registry, "boxkataxpan")
      .field("iskatana", &boxkataxpan::iskatana, "swings a katana")
      .field("ispan", &boxkataxpan::ispan, "swings a pan (when not a katana)");
}

}  // namespace isledrop
