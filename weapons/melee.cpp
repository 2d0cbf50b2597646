#include "weapons/melee.h"

#include <string>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"

namespace isledrop {

void MeleeWeapon::update() {
  engine::RayHit hit;
  if (playerAhead(hit)) attack(hit);
  reloadOnInput();
  countFireTimer();
  AdjustAimingSights();
  setReloadSpeed();
}

const engine::SceneObject* MeleeWeapon::shooter() const { return enem.get(); }

bool MeleeWeapon::playerAhead(engine::RayHit& hit) const {
  const engine::SceneObject* body = bot.get();
  const engine::SceneObject* target = Player.get();
  if (!body || !target) return false;
  const engine::Vec3 from = body->transform().position();
  if (!(glm::distance(from, target->transform().position()) < static_cast<float>(MaxDist))) return false;
  if (!engine::Physics::raycast(scene(), from, body->transform().forward(), hit) || hit.tag() != "Player") return false;
  const auto* own = engine::componentOn<HealthManager>(enem);
  return own && own->health > 0;
}

void MeleeWeapon::impact(const engine::RayHit& hit) {
  play(gunFireSound);
  CreateRicochet(hit.point, hit.normal);
}

// A swing starts its attack state over in every frame it is made, even while it plays.
void MeleeWeapon::swing(const engine::RayHit& hit, std::string_view state) {
  impact(hit);
  if (auto* animator = engine::componentOn<engine::Animator>(bot)) animator->restart(state);
}

// A direct write, as every melee blow is: it bypasses the player's damage factor and dead test.
void MeleeWeapon::hurt(const engine::SceneObject* player) {
  if (auto* h = engine::componentOn<playerhealth>(player)) {
    h->health -= damaege;
    reportDamage(*h, damaege, h->health, enem.get());
  }
}

void MeleeWeapon::healthkoma() { hurt(Player.get()); }

void boxkataxpan::attack(const engine::RayHit& hit) {
  if (iskatana) {
    swing(hit, "kxp");
  } else if (ispan) {
    swing(hit, "pan");
  } else if (shouldattack) {
    hurt(hit.object);
    impact(hit);
    shouldattack = false;
  }
}

namespace {

template <class Melee>
engine::TypeBuilder<Melee> addMelee(engine::TypeRegistry& registry, std::string name) {
  using engine::Ref;
  using engine::SceneObject;
  return registry.add<Melee>(std::move(name))
      .template base<Firearm>()
      .template field<WeaponType>("weaponTpe", &Melee::weaponType, "the melee copies' name for weaponType")
      .template field<ReloadType>("reloadTpe", &Melee::reloadType, "the melee copies' name for reloadType")
      .template field<CrosshairType>("crosshairTpe", &Melee::crosshairType, "the melee copies' name for crosshairType")
      .template field<Ref<SceneObject>>("enem", &Melee::enem,
                                        "the bot's own body; a dead one (HealthManager) does not swing")
      .template field<Ref<engine::Image>>("fire", &Melee::fire, "carried, not read")
      .template field<Ref<SceneObject>>("bot", &Melee::bot,
                                        "the animated body: where the bot stands and looks, its states")
      .template field<Ref<SceneObject>>("Player", &Melee::Player, "the player character, target of the blows")
      .template field<int>("MoveSpeed", &Melee::MoveSpeed, "carried, not read")
      .template field<int>("MaxDist", &Melee::MaxDist, "attack distance, units, strictly less than")
      .template field<bool>("shouldattack", &Melee::shouldattack, "a blow has landed; set by the bot's sound board")
      .template field<float>("damaege", &Melee::damaege, "health taken from the player per blow")
      .op("healthkoma", &Melee::healthkoma);
}

}  // namespace

void registerMeleeTypes(engine::TypeRegistry& registry) {
  addMelee<punch>(registry, "punch");
  addMelee<boxkataxpan>(registry, "boxkataxpan")
      .field("iskatana", &boxkataxpan::iskatana, "swings a katana")
      .field("ispan", &boxkataxpan::ispan, "swings a pan (when not a katana)");
}

}  // namespace isledrop
