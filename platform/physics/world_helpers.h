#pragma once
// Private to platform/physics: small helpers more than one of the world's files use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

inline const Actor* actorOf(const btCollisionObject* o) {
  return o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
}

inline ShapeKey keyOf(const Collider& c, bool controller, uint32_t version) {
  ShapeKey k;
  k.kind = c.shape();
  k.trigger = c.isTrigger && !controller;
  k.version = version;
  auto put = [&](size_t at, Vec3 v) {
    k.values[at] = v.x;
    k.values[at + 1] = v.y;
    k.values[at + 2] = v.z;
  };
  switch (k.kind) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      put(0, b.center);
      put(3, b.size);
      break;
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      put(0, s.center);
      k.values[3] = s.radius;
      break;
    }
    case ColliderShape::Capsule:
      if (controller) {
        const auto& cc = static_cast<const CharacterController&>(c);
        put(0, cc.center);
        k.values[3] = cc.radius;
        k.values[4] = cc.height;
        k.values[5] = cc.skinWidth;
      } else {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        put(0, cap.center);
        k.values[3] = cap.radius;
        k.values[4] = cap.height;
      }
      break;
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      k.data0 = m.vertices.data();
      k.size0 = m.vertices.size();
      k.data1 = m.triangles.data();
      k.size1 = m.triangles.size();
      break;
    }
    case ColliderShape::Terrain: {
      const auto& t = static_cast<const TerrainCollider&>(c);
      k.values = {t.width, t.length, t.heightScale, static_cast<float>(t.resolution), 0, 0, 0, 0};
      k.data0 = t.heights.data();
      k.size0 = t.heights.size();
      break;
    }
  }
  return k;
}

// One level of a transform's matrix from its local values, built as Transform builds its own.
inline glm::mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::scale(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation), scale);
}

// Where the transform's object stands now, written over `p`: a root's local values (its
// matrix is left as it was, unread), or the world matrix of an object under a parent.
inline void readPlacement(const Transform& t, Placement& p) {
  p.root = t.object().parent() == nullptr;
  if (p.root) {
    p.position = t.localPosition;
    p.rotation = t.localRotation;
    p.scale = t.localScale;
  } else {
    p.matrix = t.localToWorld();
  }
}

inline glm::mat4 worldMatrix(const Placement& p) {
  return p.root ? localMatrix(p.position, p.rotation, p.scale) : p.matrix;
}

// Whether two placements stand for the same world matrix, as comparing the matrices says. Two
// roots skip building them: a root's position is its matrix's last column, so a new one is a
// move, and the same values make the same matrix; only a new rotation or scale at the same
// position builds both (a quaternion and its negation, say, make one matrix).
inline bool samePlace(const Placement& a, const Placement& b) {
  if (a.root && b.root) {
    if (a.position != b.position) return false;
    if (a.rotation == b.rotation && a.scale == b.scale) return true;
  }
  return worldMatrix(a) == worldMatrix(b);
}

// Puts Bullet objects in the world's order (each one's index in the world), the order Bullet's
// own passes go in: the order boxes are moved and pairs searched decides the order pairs are
// found in.
template <class Object>
void sortInWorldOrder(std::vector<Object*>& objects) {
  std::sort(objects.begin(), objects.end(), [](const btCollisionObject* x, const btCollisionObject* y) {
    return x->getWorldArrayIndex() < y->getWorldArrayIndex();
  });
}

}  // namespace engine::physics_detail
