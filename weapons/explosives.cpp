#include "weapons/explosives.h"

#include <algorithm>
#include <vector>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/soundfilesmanage.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"

namespace isledrop {

using engine::Collider;
using engine::componentOn;
using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;

namespace {

constexpr const char* kPlayerName = "remy";

// True the first time `item` is met, remembering it.
template <class T>
bool firstTime(std::vector<T*>& met, T* item) {
  if (std::find(met.begin(), met.end(), item) != met.end()) return false;
  met.push_back(item);
  return true;
}

// The explosion's own template, which manages its own lifetime.
void spawnBlastEffect(const engine::Component& projectile, const Ref<SceneObject>& effect) {
  const SceneObject* original = effect.get();
  if (!original) return;
  const engine::Transform& at = projectile.transform();
  projectile.scene().instantiate(*original, at.position(), at.rotation());
}

// Every collider within `radius` of the projectile, in the order found: the body it moves
// with is pushed away, and the `Health` on its object loses `damage`. A body or a health with
// several colliders in range is reached once, so what a blast does to a target does not
// depend on how many colliders the target is built from.
template <class Health>
void pushAndHurt(const engine::Component& projectile, float radius, float force, float damage) {
  const engine::Vec3 center = projectile.transform().position();
  std::vector<Collider*> colliders;
  engine::Physics::overlapSphere(projectile.scene(), center, radius, colliders);
  std::vector<Rigidbody*> pushed;
  std::vector<Health*> hurt;
  for (Collider* collider : colliders) {
    if (Rigidbody* body = collider->attachedBody(); body && firstTime(pushed, body))
      body->addExplosionForce(force, center, radius);
    if (auto* health = collider->object().getComponent<Health>(); health && firstTime(hurt, health))
    {
      health->health -= damage;
      reportDamage(*health, damage, health->health, nullptr);  // a projectile does not know its launcher
    }
  }
}

// Removal waits for the end of the frame; until then the spent projectile must not be in the
// way (a controller moving later in the frame would be pushed out of it).
void leavePhysics(SceneObject& projectile) {
  for (Collider* collider : projectile.getComponentsInChildren<Collider>()) collider->setEnabled(false);
}

// The bomb's and the rocket's blast: the same steps, on the kind of health each hurts.
template <class Health, class Projectile>
void explodeOnContact(Projectile& projectile) {
  projectile.explodedr = true;
  spawnBlastEffect(projectile, projectile.PF);
  pushAndHurt<Health>(projectile, projectile.ranger, projectile.forcer, projectile.damager);
  leavePhysics(projectile.object());
  projectile.scene().destroy(projectile.object());
}

// Destruction waits for the end of the frame, and the physics steps of that frame may bring
// more contacts (or several at once): only the first sets the blast off.
template <class Projectile>
void firstContact(Projectile& projectile) {
  if (projectile.explodedr) return;
  projectile.explodep();
  if (auto* board = componentOn<soundfilesmanage>(projectile.player)) board->blastsound2();
}

}  // namespace

// ---- the grenade ----

void Grenadepla::update() {
  player = scene().find(kPlayerName);  // before the fuse, so a blast in the first frame is heard too
  countdown -= time().deltaTime();
  if (countdown <= 0 && !exploded) {
    explode();
    exploded = true;
  }
}

void Grenadepla::explode() {
  spawnBlastEffect(*this, gfire);
  if (auto* board = componentOn<soundfilesmanage>(player)) board->blastsound1();
  pushAndHurt<playerhealth>(*this, range, force, damage);
  scene().destroy(object());
}

// ---- the bomb ----

// Also looked up here: a bomb cloned during a physics step can hit something before its first frame.
void HYDROGENBOMBBLAST::start() {
  countdownr = delayr;
  player = scene().find(kPlayerName);
}

void HYDROGENBOMBBLAST::update() {
  countdownr -= time().deltaTime();
  player = scene().find(kPlayerName);
}

void HYDROGENBOMBBLAST::onCollisionEnter(const engine::Collision& /*collision*/) { firstContact(*this); }
void HYDROGENBOMBBLAST::explodep() { explodeOnContact<playerhealth>(*this); }

// ---- the rocket ----

void RPG7::start() {
  countdownr = delayr;
  player = scene().find(kPlayerName);
}

void RPG7::onCollisionEnter(const engine::Collision& /*collision*/) { firstContact(*this); }
void RPG7::explodep() { explodeOnContact<HealthManager>(*this); }

}  // namespace isledrop
