#pragma once
// Private to platform/physics: exact ray tests against the primitive shapes (box, sphere, and
// the capsule), in place of Bullet's iterative convex cast, which is several times slower and
// stops within about a centimetre of the surface. They mean what Bullet's ray test means: the
// first point where the ray enters the shape within its length, and the outward normal there.
// A ray that starts inside a shape, or on its surface, does not hit it.
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// Whether rayIntoShape can answer for this shape (the others go through Bullet). Inline: it is
// asked for every object a ray's walk reaches.
inline bool hasExactRayTest(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// `direction` is of unit length; `distance` and `normal` (world space) are written on a hit.
bool rayIntoShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar maxDistance, btScalar& distance, btVector3& normal);

}  // namespace engine::physics_detail
