/*
 * Spawns the short-lived objects of a shot and computes its scattered direction. The spark, blood,
 * hole, smoke and case all go through `spawnEffect`, which copies a template and schedules the
 * copy's removal, so callers have nothing to clean up.
 */
#include "weapons/shot_effects.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace isledrop {

using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The rotation that turns `from` onto `to` by the shortest arc.
Quat fromToRotation(Vec3 from, Vec3 to) { return Quat(from, to); }

}  // namespace

// The result is not unit length, and range weakens the scatter: for a unit `forward`, range 100
// and inaccuracy 0.5 give 50 ahead plus a random offset of length 0.5, about 0.6 degrees at most.
Vec3 spreadDirection(engine::Random& random, Vec3 forward, float range, float inaccuracy) {
  const Vec3 aim = forward * range;
  return glm::mix(aim, random.onUnitSphere(), std::clamp(inaccuracy, 0.0f, 1.0f));
}

// Returns null when there is no template. The scene owns the copy, so the pointer must not be kept
// beyond `lifetime`.
SceneObject* spawnEffect(engine::Scene& scene, const Ref<SceneObject>& prefab, Vec3 position, Quat rotation,
                         float lifetime, SceneObject* parent) {
  const SceneObject* original = prefab.get();
  if (!original) return nullptr;
  SceneObject& copy = scene.instantiate(*original, position, rotation, parent);
  scene.destroy(copy, lifetime);
  return &copy;
}

void spawnRicochet(engine::Scene& scene, const Ref<SceneObject>& hitParticle, Vec3 position, Vec3 normal) {
  spawnEffect(scene, hitParticle, position, fromToRotation(engine::kUp, normal), kSparkLifetime);
}

void spawnBlood(engine::Scene& scene, const Ref<SceneObject>& blood, Vec3 position) {
  spawnEffect(scene, blood, position, Quat(1, 0, 0, 0), kBloodLifetime);
}

void spawnBulletHole(engine::Scene& scene, const Ref<SceneObject>& bulletImpact, const engine::RayHit& hit) {
  // Parented to the object that was hit, so the hole follows it when it moves.
  spawnEffect(scene, bulletImpact, hit.point, fromToRotation(engine::kForward, hit.normal), kBulletHoleLifetime,
              hit.object);
}

void spawnSmoke(engine::Scene& scene, const Ref<SceneObject>& gunSmoke, const Ref<SceneObject>& muzzlePoint) {
  const SceneObject* muzzle = muzzlePoint.get();
  if (!muzzle) return;
  spawnEffect(scene, gunSmoke, muzzle->transform().position(), muzzle->transform().rotation(), kSmokeLifetime);
}

void ejectCase(engine::Scene& scene, const Ref<SceneObject>& emptyCase, const Ref<SceneObject>& caseSpawnPoint,
               float speed, engine::Random& random) {
  const SceneObject* anchor = caseSpawnPoint.get();
  if (!anchor) return;
  SceneObject* shell =
      spawnEffect(scene, emptyCase, anchor->transform().position(), anchor->transform().rotation(), kCaseLifetime);
  engine::Rigidbody* body = engine::componentOn<engine::Rigidbody>(shell);
  if (!body) return;
  // The case leaves along the anchor's right axis, so turning the anchor aims the throw.
  body->setVelocity(anchor->transform().right() * speed);
  // Drawn one by one, x, y, z, then the kick, so a seed gives the same throw everywhere.
  const float tx = random.range(-0.2f, 0.2f);
  const float ty = random.range(0.1f, 0.2f);
  const float tz = random.range(-0.2f, 0.2f);
  body->addTorque(Vec3(tx, ty, tz));
  // The kick follows world up however the weapon is tilted. As an impulse it is divided by the
  // mass: 3 on a mass of 0.5 adds 6 m/s.
  body->addForce(engine::kUp * random.range(2.0f, 4.0f), engine::ForceMode::Impulse);
}

}  // namespace isledrop
