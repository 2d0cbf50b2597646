#pragma once
// What every gun of the game shares, whoever holds it: the direction of a pellet and the
// effects a shot leaves, each a clone of a template that removes itself after a fixed time.
// The player's weapon, the melee bots' copies and the gunner bot differ in what a hit does
// to health and in which of these they spawn, so they call these with their own templates.
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Random;
class Scene;
class SceneObject;
struct RayHit;
}  // namespace engine

namespace isledrop {

// Seconds each effect stays.
inline constexpr float kBulletHoleLifetime = 10;
inline constexpr float kCaseLifetime = 10;
inline constexpr float kSmokeLifetime = 5;
inline constexpr float kBloodLifetime = 3;
inline constexpr float kSparkLifetime = 1;

// One pellet's ray direction: `forward` made `range` long, pulled towards a random unit
// vector by `inaccuracy` (capped to 0..1). The longer the range, the narrower the scatter.
engine::Vec3 spreadDirection(engine::Random& random, engine::Vec3 forward, float range, float inaccuracy);

// A clone of `prefab` at a world pose, removed after `lifetime`; null without a template.
engine::SceneObject* spawnEffect(engine::Scene& scene, const engine::Ref<engine::SceneObject>& prefab,
                                 engine::Vec3 position, engine::Quat rotation, float lifetime,
                                 engine::SceneObject* parent = nullptr);

// A spark at a hit, its up axis along the surface normal.
void spawnRicochet(engine::Scene& scene, const engine::Ref<engine::SceneObject>& hitParticle, engine::Vec3 position,
                   engine::Vec3 normal);
// Blood at a hit, unrotated.
void spawnBlood(engine::Scene& scene, const engine::Ref<engine::SceneObject>& blood, engine::Vec3 position);
// A hole facing out of the surface, carried by the object that was hit.
void spawnBulletHole(engine::Scene& scene, const engine::Ref<engine::SceneObject>& bulletImpact,
                     const engine::RayHit& hit);
// Smoke at the muzzle, in its pose.
void spawnSmoke(engine::Scene& scene, const engine::Ref<engine::SceneObject>& gunSmoke,
                const engine::Ref<engine::SceneObject>& muzzlePoint);
// A case thrown out along the anchor's right axis at `speed`, tumbling, with an upward kick.
void ejectCase(engine::Scene& scene, const engine::Ref<engine::SceneObject>& emptyCase,
               const engine::Ref<engine::SceneObject>& caseSpawnPoint, float speed, engine::Random& random);

}  // namespace isledrop
