#include "weapons/explosives.h"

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

// The explosion's own template, which manages its own lifetime.
void spawnBlastEffect(const engine::Component& projectile, const Ref<SceneObject>& effect) {
  const SceneObject* original = effect.get();
  if (!original) return;
  const engine::Transform& at = projectile.transform();
  projectile.scene().instantiate(*original, at.position(), at.rotation());
}

// Every collider within `radius` of the projectile, in the order found: a rigid body on its
// object is pushed away, and a `Health` on its object loses `damage`. The blast counts
// colliders, not targets: one built of several colliders in range is pushed and hurt for each.
template <class Health>
void pushAndHurt(const engine::Component& projectile, float radius, float force, float damage) {
  const engine::Vec3 center = projectile.transform().position();
  std::vector<Collider*> colliders;
  engine::Physics::overlapSphere(projectile.scene(), center, radius, colliders);
  for (Collider* collider : colliders) {
    SceneObject& reached = collider->object();
    if (auto* body = reached.getComponent<Rigidbody>()) body->addExplosionForce(force, center, radius);
    if (auto* health = reached.getComponent<Health>()) {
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

void registerExplosiveTypes(engine::TypeRegistry& registry) {
  registry.add<Grenadepla>("Grenadepla")
      .field("delay", &Grenadepla::delay, "fuse, seconds")
      .field("countdown", &Grenadepla::countdown, "seconds left of the fuse; set from it before the first frame")
      .field("exploded", &Grenadepla::exploded, "a grenade blasts once")
      .field("gfire", &Grenadepla::gfire, "explosion effect template")
      .field("range", &Grenadepla::range, "blast radius, m")
      .field("force", &Grenadepla::force, "explosion force at the centre, fading to 0 at the radius")
      .field("damage", &Grenadepla::damage, "taken from a playerhealth per collider of its object in range")
      .field("player", &Grenadepla::player, "\"remy\", looked up every frame: its sound board plays the blast");
  registry.add<HYDROGENBOMBBLAST>("HYDROGENBOMBBLAST")
      .field("delayr", &HYDROGENBOMBBLAST::delayr, "a fuse nothing reads: the first contact sets the bomb off")
      .field("countdownr", &HYDROGENBOMBBLAST::countdownr, "runs down from delayr, read by nothing")
      .field("explodedr", &HYDROGENBOMBBLAST::explodedr, "the first contact has set it off; later contacts do nothing")
      .field("PF", &HYDROGENBOMBBLAST::PF, "explosion effect template")
      .field("ranger", &HYDROGENBOMBBLAST::ranger, "blast radius, m")
      .field("forcer", &HYDROGENBOMBBLAST::forcer, "explosion force at the centre, fading to 0 at the radius")
      .field("damager", &HYDROGENBOMBBLAST::damager, "taken from a playerhealth per collider of its object in range")
      .field("player", &HYDROGENBOMBBLAST::player, "\"remy\", looked up every frame: its sound board plays the blast");
  registry.add<RPG7>("RPG7")
      .field("delayr", &RPG7::delayr, "a fuse nothing reads: the first contact sets the rocket off")
      .field("countdownr", &RPG7::countdownr, "set from delayr, read by nothing")
      .field("explodedr", &RPG7::explodedr, "the first contact has set it off; later contacts do nothing")
      .field("PF", &RPG7::PF, "explosion effect template")
      .field("ranger", &RPG7::ranger, "blast radius, m")
      .field("forcer", &RPG7::forcer, "explosion force at the centre, fading to 0 at the radius")
      .field("damager", &RPG7::damager, "taken from a HealthManager per collider of its object in range")
      .field("player", &RPG7::player, "\"remy\", looked up before the first frame: its sound board plays the blast");
}

}  // namespace isledrop
