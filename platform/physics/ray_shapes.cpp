#include "platform/physics/ray_shapes.h"

#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

// Entry into a sphere about the local origin, for a ray from outside it: the nearer root of
// |o + t d|^2 = r^2 (d of unit length), when the ray comes toward the sphere and meets it.
bool enterSphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar& t) {
  const btScalar b = o.dot(d);
  const btScalar c = o.length2() - radius * radius;
  if (b >= 0) return false;
  const btScalar discriminant = b * b - c;
  if (discriminant < 0) return false;
  t = -b - std::sqrt(discriminant);
  return true;
}

bool rayIntoBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxDistance, btScalar& t,
                btVector3& normal) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar leave = std::numeric_limits<btScalar>::infinity();
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    btScalar near = (-half[i] - o[i]) / d[i];
    btScalar far = (half[i] - o[i]) / d[i];
    if (near > far) std::swap(near, far);
    if (near > enter) enter = near, face = i;
    if (far < leave) leave = far;
    if (enter > leave) return false;
  }
  // Starting inside (or on a face) means no entry ahead.
  if (face < 0 || !(enter > 0) || enter > maxDistance) return false;
  t = enter;
  normal.setZero();
  normal[face] = d[face] > 0 ? -1 : 1;
  return true;
}

bool rayIntoSphere(btScalar radius, const btVector3& o, const btVector3& d, btScalar maxDistance, btScalar& t,
                   btVector3& normal) {
  if (!(o.length2() > radius * radius) || !enterSphere(o, d, radius, t) || t > maxDistance) return false;
  normal = (o + d * t) / radius;
  return true;
}

// A capsule along local axis `up`: the points within `radius` of the segment between -half
// and +half on that axis. Made for each axis, so the vectors' parts are picked in the code.
template <int up>
bool rayIntoCapsule(btScalar radius, btScalar half, const btVector3& o, const btVector3& d, btScalar maxDistance,
                    btScalar& t, btVector3& normal) {
  btVector3 nearest(0, 0, 0);
  nearest[up] = std::fmax(-half, std::fmin(half, o[up]));
  if (!((o - nearest).length2() > radius * radius)) return false;
  btScalar best = maxDistance;
  bool hit = false;
  // The side: the infinite cylinder, where the entry lies between the two caps.
  btVector3 oFlat = o, dFlat = d;
  oFlat[up] = 0;
  dFlat[up] = 0;
  const btScalar a = dFlat.length2();
  if (a > 0) {
    const btScalar b = oFlat.dot(dFlat);
    const btScalar c = oFlat.length2() - radius * radius;
    const btScalar discriminant = b * b - a * c;
    if (c > 0 && b < 0 && discriminant >= 0) {
      const btScalar side = (-b - std::sqrt(discriminant)) / a;
      const btScalar along = o[up] + d[up] * side;
      if (side <= best && along >= -half && along <= half) {
        best = side;
        normal = (oFlat + dFlat * side) / radius;
        hit = true;
      }
    }
  }
  // The caps: each half sphere, where the entry lies beyond its end of the segment.
  for (const btScalar end : {-half, half}) {
    btVector3 centre(0, 0, 0);
    centre[up] = end;
    btScalar cap;
    if (!enterSphere(o - centre, d, radius, cap) || cap > best) continue;
    const btVector3 at = o + d * cap;
    if ((end > 0 && at[up] < end) || (end < 0 && at[up] > end)) continue;
    best = cap;
    normal = (at - centre) / radius;
    hit = true;
  }
  if (hit) t = best;
  return hit;
}

// Whether a ray from `offset` (from the centre of a sphere or capsule of `radius`, in world
// space) starts within half the radius of that centre: inside the shape by so much that the
// rounding of the turn into its frame cannot bring it out, so the exact test would say it starts
// inside. A crowd's rays start at their casters' centres: this spares them the turn.
bool startsWellInside(const btVector3& offset, btScalar radius) { return offset.length2() < radius * radius / 4; }

bool rayIntoCapsule(const btCapsuleShape& capsule, btScalar radius, const btVector3& o, const btVector3& d,
                    btScalar maxDistance, btScalar& t, btVector3& normal) {
  const btScalar half = capsule.getHalfHeight();
  switch (capsule.getUpAxis()) {
    case 0:
      return rayIntoCapsule<0>(radius, half, o, d, maxDistance, t, normal);
    case 1:
      return rayIntoCapsule<1>(radius, half, o, d, maxDistance, t, normal);
    default:
      return rayIntoCapsule<2>(radius, half, o, d, maxDistance, t, normal);
  }
}

}  // namespace

bool rayIntoShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar maxDistance, btScalar& distance, btVector3& normal) {
  // In the shape's frame (turned only for rays that do not start well inside a round shape);
  // the pose is rigid, so distances stay as they are.
  const auto o = [&] { return pose.invXform(origin); };
  const auto d = [&] { return direction * pose.getBasis(); };
  btVector3 local;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = rayIntoBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o(), d(), maxDistance,
                       distance, local);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      hit = !startsWellInside(origin - pose.getOrigin(), radius) &&
            rayIntoSphere(radius, o(), d(), maxDistance, distance, local);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar radius = capsule.getRadius();
      hit = !startsWellInside(origin - pose.getOrigin(), radius) &&
            rayIntoCapsule(capsule, radius, o(), d(), maxDistance, distance, local);
      break;
    }
    default:
      break;
  }
  if (hit) normal = pose.getBasis() * local;
  return hit;
}

}  // namespace engine::physics_detail
