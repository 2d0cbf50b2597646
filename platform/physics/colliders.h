#pragma once
// Colliders: the shapes bodies, controllers and queries hit. A collider is in the physics
// world while it is enabled on an object that is active in the world; its layer is its
// object's layer, and its transform's lossy scale scales its shape.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
class WorldImpl;
}  // namespace physics_detail

// What a collider is shaped like, so game code can ask "was it a box?".
enum class ColliderShape { Box, Sphere, Capsule, Mesh, Terrain };
template <>
const EnumInfo& enumInfo<ColliderShape>();

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;  // blocks nothing; overlaps reach the trigger callbacks instead

  virtual ColliderShape shape() const = 0;
  // The nearest enabled Rigidbody on this object or a parent; the collider moves with it.
  Rigidbody* attachedBody() const;
  int layer() const;
  const std::string& tag() const;
  // In the physics world now: enabled, and its object active in the world.
  bool inWorld() const { return slot_ != nullptr; }
  // Field changes are picked up by value each step; lists edited in place (mesh vertices,
  // terrain heights) only after this.
  void refreshShape() { ++shapeVersion_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  physics_detail::WorldImpl* worldImpl() const;
  bool isController_ = false;  // set by CharacterController, which is a capsule of its own kind

 private:
  friend class physics_detail::WorldImpl;
  physics_detail::ColliderSlot* slot_ = nullptr;
  uint32_t shapeVersion_ = 0;
  uint32_t ignoreCount_ = 0;  // pairs in the world's ignore list that name this collider
};

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // in the object's space
  Vec3 size{1, 1, 1};    // full edge lengths, in the object's space
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // in the object's space
  float radius = 0.5f;   // scaled by the largest of the object's scales
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

// Upright along the object's Y axis; height includes both caps.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // in the object's space
  float radius = 0.5f;   // scaled by the larger of the X and Z scales
  float height = 2.0f;   // end to end, both caps included, scaled by the Y scale
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

// A static triangle mesh: vertices in the object's space, three indices per triangle.
// Never part of a rigid body (a body with one ignores it and says so in the log).
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;  // in the object's space
  std::vector<int> triangles;  // three vertex indices per triangle
  ColliderShape shape() const override { return ColliderShape::Mesh; }
};

// A static height field whose corner sits at the object's position: `resolution` samples
// along X and along Z spanning `width` by `length` world units; heights[row * resolution +
// column], rows along +Z, columns along +X, each times heightScale.
class TerrainCollider : public Collider {
 public:
  float width = 100.0f;        // world units along X
  float length = 100.0f;       // world units along Z
  int resolution = 2;          // samples along X and along Z
  std::vector<float> heights;  // resolution × resolution samples, rows along +Z
  float heightScale = 1.0f;    // world units per unit of height
  ColliderShape shape() const override { return ColliderShape::Terrain; }
};

// The abstract Collider and the shapes built on it.
void registerColliderTypes(TypeRegistry& registry);

}  // namespace engine
