#pragma once
// A character controller: an upright capsule moved by collide-and-slide along Bullet convex
// sweeps. It is also a collider: queries hit it, bodies bounce off it, triggers see it.
#include <cstdint>
#include <string>

#include "platform/physics/colliders.h"

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController;

// One contact of a controller's move, delivered to its object's components.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 moveDirection{0, 0, 0};
  float moveLength = 0;  // how far the move had gone when it met this
  const std::string& tag() const;
};

// The capsule is always upright in world space, whatever the object's rotation; radius is
// scaled by the larger of the X and Z scales, height by the Y scale. isTrigger is ignored.
// A move collides with every non-trigger collider except those on the controller's own
// object and its children, and those it was told to ignore.
class CharacterController final : public Collider {
 public:
  CharacterController() { isController_ = true; }

  float radius = 0.5f;       // metres, before scaling
  float height = 2.0f;       // metres end to end, both caps included, before scaling
  Vec3 center{0, 0, 0};      // of the capsule, in the object's space
  float stepOffset = 0.3f;   // metres: the highest ledge a move climbs
  float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
  float skinWidth = 0.08f;   // the gap kept to every surface, metres

  ColliderShape shape() const override { return ColliderShape::Capsule; }

  // Moves by `motion` as far as the world allows; contacts reach onControllerHit.
  CollisionFlags move(Vec3 motion);
  // The last move touched ground with its downward part.
  bool isGrounded() const { return grounded_; }
  // Displacement of the last move over the time step it ran in.
  Vec3 velocity() const { return velocity_; }
  CollisionFlags collisionFlags() const { return flags_; }

 private:
  friend class physics_detail::WorldImpl;
  bool grounded_ = false;
  Vec3 velocity_{0, 0, 0};
  CollisionFlags flags_ = CollisionFlags::None;
};

void registerCharacterControllerTypes(TypeRegistry& registry);

}  // namespace engine
