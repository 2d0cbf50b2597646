#pragma once
// The physics world of a scene (Bullet underneath): it steps bodies each fixed step, keeps
// colliders where their transforms are, answers queries and delivers contacts.
//
// Queries see the world as of the last physics step, plus colliders and bodies that joined
// since; transforms moved by game code are picked up at the next step (or syncTransforms(),
// or every query with autoSyncTransforms). Results go into caller-owned storage: a query
// allocates nothing once that storage has its capacity.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace engine {

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query sees triggers: as the scene setting says, or this time regardless.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

// One ray of a batch: what raycast takes, as one value.
struct RayQuery {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float maxDistance = kInfinity;
  uint32_t layerMask = kAllLayers;
  TriggerQuery triggers = TriggerQuery::UseGlobal;
};

// The nearest hit of a ray; the pointers are valid for this frame.
struct RayHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;
  int triangleIndex = -1;  // mesh and terrain hits
  const std::string& tag() const;
};

// A contact between non-trigger colliders, as the receiving side sees it.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  SceneObject* object = nullptr;   // its object
  Rigidbody* rigidbody = nullptr;  // its body, if any
  Collider* thisCollider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // from the other collider towards this one
  // The other side's velocity minus this side's, just before the step that made contact.
  Vec3 relativeVelocity{0, 0, 0};
  const std::string& tag() const;
};

namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void fixedStep(float step) override;
  // Colliders under a reparented object move with the body of their new place (or none) from
  // the next query or step on, as if they had just joined.
  void reparented(SceneObject& object) override;

  bool raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
               TriggerQuery triggers = TriggerQuery::UseGlobal);
  bool linecast(Vec3 from, Vec3 to, RayHit& hit, uint32_t layerMask = kAllLayers,
                TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Casts every ray at once, on every core: hits[i] is what raycast gives for rays[i], and a
  // ray that hits nothing leaves hits[i] as RayHit{} (collider null). Returns the number of
  // rays that hit. The two spans must be of one length (std::invalid_argument otherwise).
  // Each thread makes its walk stack the first time it casts in this world.
  size_t raycastBatch(std::span<const RayQuery> rays, std::span<RayHit> hits);
  // Colliders touching the sphere, in the order they joined the world; `out` is cleared first.
  size_t overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                       TriggerQuery triggers = TriggerQuery::UseGlobal);

  // Contacts between the two (bodies, triggers, controller moves) stop or resume; queries
  // are not affected. The pair is remembered while both exist.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoring(const Collider& a, const Collider& b) const;

  // Pushes transforms moved by game code into the world now rather than at the next step.
  void syncTransforms();
  bool autoSyncTransforms = false;

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

// The same queries by scene, for code that has a scene but not its world.
struct Physics {
  static PhysicsWorld& world(Scene& scene) { return scene.system<PhysicsWorld>(); }
  static bool raycast(Scene& scene, Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) {
    return world(scene).raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  }
  static bool linecast(Scene& scene, Vec3 from, Vec3 to, RayHit& hit, uint32_t layerMask = kAllLayers,
                       TriggerQuery triggers = TriggerQuery::UseGlobal) {
    return world(scene).linecast(from, to, hit, layerMask, triggers);
  }
  static size_t raycastBatch(Scene& scene, std::span<const RayQuery> rays, std::span<RayHit> hits) {
    return world(scene).raycastBatch(rays, hits);
  }
  static size_t overlapSphere(Scene& scene, Vec3 center, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) {
    return world(scene).overlapSphere(center, radius, out, layerMask, triggers);
  }
  static void ignoreCollision(Collider& a, Collider& b, bool ignore = true) {
    world(a.scene()).ignoreCollision(a, b, ignore);
  }
};

}  // namespace engine
