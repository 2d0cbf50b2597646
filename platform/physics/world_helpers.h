#pragma once
// Private to platform/physics: small helpers more than one part of the world uses.
#include <cstddef>
#include <cstdint>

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

}  // namespace engine::physics_detail
