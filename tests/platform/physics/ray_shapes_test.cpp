// The exact ray tests of the primitive shapes: hand-made cases with known answers, and random
// rays compared with Bullet's convex cast, which queries used before.
#include "platform/physics/ray_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace phystest {
namespace {

using engine::physics_detail::rayIntoShape;

btTransform placed(const btVector3& at, const btVector3& axis = {0, 1, 0}, btScalar angle = 0) {
  return btTransform(btQuaternion(axis, angle), at);
}

TEST(RayShapes, KnownHitsMissesAndRaysFromInside) {
  const btBoxShape box({1, 2, 3});
  const btBoxShape ground({200, 0.5f, 200});
  const btSphereShape ball(0.5f);
  const btCapsuleShape capsule(0.4f, 1.0f);  // radius, cylinder part: 1.8 tall
  const btCapsuleShapeX capsuleX(0.4f, 1.0f);
  const btCapsuleShapeZ capsuleZ(0.4f, 1.0f);
  btSphereShape bigBall(0.5f);
  bigBall.setLocalScaling({3, 3, 3});  // of radius 1.5
  const btScalar halfTurn = SIMD_HALF_PI;
  struct Case {
    const char* what;
    const btCollisionShape& shape;
    btTransform pose;
    btVector3 from, direction;
    btScalar maxDistance;
    bool hit;
    btScalar distance;
    btVector3 normal;
  };
  const Case cases[] = {
      {"box face", box, placed({0, 0, 0}), {0, 0, -10}, {0, 0, 1}, 50, true, 7, {0, 0, -1}},
      {"turned box", box, placed({0, 0, 0}, {0, 1, 0}, halfTurn), {-10, 0, 0}, {1, 0, 0}, 50, true, 7, {-1, 0, 0}},
      {"box beyond reach", box, placed({0, 0, 0}), {0, 0, -10}, {0, 0, 1}, 6.9f, false, 0, {}},
      {"box behind", box, placed({0, 0, 0}), {0, 0, -10}, {0, 0, -1}, 50, false, 0, {}},
      {"box passed by", box, placed({0, 0, 0}), {1.01f, 0, -10}, {0, 0, 1}, 50, false, 0, {}},
      {"from inside a box", box, placed({0, 0, 0}), {0.5f, 1, 2}, {1, 0, 0}, 50, false, 0, {}},
      {"from a box's face outward", box, placed({0, 0, 0}), {1, 0, 0}, {1, 0, 0}, 50, false, 0, {}},
      // Bullet's cast misses this one: near so large a shape it takes the start as inside.
      {"5 cm above the ground", ground, placed({0, -0.5f, 0}), {3, 0.05f, 7}, {0, -1, 0}, 50, true, 0.05f, {0, 1, 0}},
      {"sphere", ball, placed({1, 2, 3}), {1, 2, -7}, {0, 0, 1}, 50, true, 9.5f, {0, 0, -1}},
      {"sphere grazed 5 mm outside", ball, placed({0, 0, 0}), {0.505f, 0, -5}, {0, 0, 1}, 50, false, 0, {}},
      {"from inside a sphere", ball, placed({0, 0, 0}), {0.1f, 0.1f, 0}, {0, 0, 1}, 50, false, 0, {}},
      {"capsule side", capsule, placed({0, 0.9f, 0}), {-5, 1.2f, 0}, {1, 0, 0}, 50, true, 4.6f, {-1, 0, 0}},
      {"capsule top", capsule, placed({0, 0.9f, 0}), {0, 6, 0}, {0, -1, 0}, 50, true, 4.2f, {0, 1, 0}},
      {"capsule bottom", capsule, placed({0, 0.9f, 0}), {0, -6, 0}, {0, 1, 0}, 50, true, 6, {0, -1, 0}},
      {"lying capsule's end",
       capsule,
       placed({0, 0, 0}, {0, 0, 1}, halfTurn),
       {10, 0, 0},
       {-1, 0, 0},
       50,
       true,
       9.1f,
       {1, 0, 0}},
      {"capsule along x, its side", capsuleX, placed({0, 0, 0}), {0.3f, 5, 0}, {0, -1, 0}, 50, true, 4.6f, {0, 1, 0}},
      {"capsule along z, its end", capsuleZ, placed({0, 0, 0}), {0, 0, -10}, {0, 0, 1}, 50, true, 9.1f, {0, 0, -1}},
      {"capsule over its top", capsule, placed({0, 0.9f, 0}), {-5, 1.85f, 0}, {1, 0, 0}, 50, false, 0, {}},
      {"from a capsule's centre", capsule, placed({0, 0.9f, 0}), {0, 0.9f, 0}, {0, 0, 1}, 50, false, 0, {}},
      // Starts near a round shape's centre are told without turning into its frame; farther
      // in, the full test says the same.
      {"from near a lying capsule's centre",
       capsule,
       placed({1, 2, 3}, {0, 0, 1}, halfTurn),
       {1.1f, 2.1f, 3},
       {0, 1, 0},
       50,
       false,
       0,
       {}},
      {"from inside a capsule's end", capsule, placed({0, 0.9f, 0}), {0.1f, 1.6f, 0}, {1, 0, 0}, 50, false, 0, {}},
      {"from just over half the radius off a capsule's centre",
       capsule,
       placed({0, 0.9f, 0}),
       {0.21f, 0.9f, 0},
       {1, 0, 0},
       50,
       false,
       0,
       {}},
      {"from near a scaled ball's centre", bigBall, placed({0, 0, 0}), {0.7f, 0, 0}, {1, 0, 0}, 50, false, 0, {}},
      {"from inside a scaled ball", bigBall, placed({0, 0, 0}), {1.4f, 0, 0}, {1, 0, 0}, 50, false, 0, {}},
      {"scaled ball", bigBall, placed({0, 0, 0}), {-5, 0, 0}, {1, 0, 0}, 50, true, 3.5f, {-1, 0, 0}},
      {"from just outside a scaled ball",
       bigBall,
       placed({0, 0, 0}),
       {1.6f, 0, 0},
       {-1, 0, 0},
       50,
       true,
       0.1f,
       {1, 0, 0}},
      {"from just outside a capsule's side",
       capsule,
       placed({0, 0.9f, 0}),
       {0.45f, 0.9f, 0},
       {-1, 0, 0},
       50,
       true,
       0.05f,
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    btScalar distance = -1;
    btVector3 normal(0, 0, 0);
    const bool hit = rayIntoShape(c.shape, c.pose, c.from, c.direction.normalized(), c.maxDistance, distance, normal);
    ASSERT_EQ(hit, c.hit) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
    EXPECT_GT(normal.dot(c.normal), 1 - 1e-4f) << c.what;
  }
}

// How far a point lies outside a shape (negative inside).
btScalar outside(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  const btVector3 p = pose.invXform(point);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 q = p.absolute() - static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
      return out.length() + std::min(q[q.maxAxis()], btScalar(0));
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
    default: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar half = capsule.getHalfHeight();
      return (p - btVector3(0, std::clamp(p.y(), -half, half), 0)).length() - capsule.getRadius();
    }
  }
}

// Whether a point on a box lies within `slack` of two of its faces, where Bullet's rounded
// reading of the edge blends the two faces' normals. Round shapes have no edges.
bool nearAnEdge(const btCollisionShape& shape, const btTransform& pose, const btVector3& point, btScalar slack) {
  if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
  const btVector3 local = pose.invXform(point);
  int faces = 0;
  for (int i = 0; i < 3; ++i) faces += std::abs(local[i]) > half[i] - slack;
  return faces > 1;
}

// Bullet's cast stops within about a centimetre of the surface, so it counts rays that pass
// that close as hits and takes starts that close as inside; it also reports the odd hit that
// lies well off a box. Rays that start farther than 2 cm from the surface, and whose answer a
// shape 2 cm larger or smaller would not change, must agree, apart from those plainly wrong
// hits.
TEST(RayShapes, AgreeWithBulletsConvexCastOnRandomRays) {
  constexpr btScalar kSlack = 0.02f;
  struct Shapes {
    const char* what;
    std::unique_ptr<btConvexShape> shape, smaller, larger;
    btScalar size;  // about how far from its centre rays aim
  };
  auto box = [](btVector3 half, btScalar grow) {
    return std::make_unique<btBoxShape>(half + btVector3(grow, grow, grow));
  };
  auto capsule = [](btScalar r, btScalar cylinder, btScalar grow) {
    return std::make_unique<btCapsuleShape>(r + grow, cylinder);
  };
  auto sphere = [](btScalar r, btScalar grow) { return std::make_unique<btSphereShape>(r + grow); };
  Shapes table[4];
  table[0] = {"wall", box({1, 1.5f, 5}, 0), box({1, 1.5f, 5}, -kSlack), box({1, 1.5f, 5}, kSlack), 2};
  table[1] = {"thin box", box({0.05f, 0.3f, 0.03f}, 0), box({0.05f, 0.3f, 0.03f}, -0.01f),
              box({0.05f, 0.3f, 0.03f}, kSlack), 0.2f};
  table[2] = {"ball", sphere(0.7f, 0), sphere(0.7f, -kSlack), sphere(0.7f, kSlack), 0.7f};
  table[3] = {"zombie", capsule(0.4f, 1.0f, 0), capsule(0.4f, 1.0f, -kSlack), capsule(0.4f, 1.0f, kSlack), 0.8f};

  std::mt19937 random(11);
  std::uniform_real_distribution<btScalar> unit(-1, 1);
  auto any = [&] { return btVector3(unit(random), unit(random), unit(random)); };
  for (const Shapes& s : table) {
    const btTransform pose(btQuaternion(any().normalized(), unit(random) * 3), btVector3(1, 2, 3));
    btCollisionObject object;
    object.setCollisionShape(s.shape.get());
    object.setWorldTransform(pose);
    int compared = 0, hits = 0, wrongBulletHits = 0;
    for (int i = 0; i < 20000; ++i) {
      const btVector3 from = pose.getOrigin() + any() * 4;
      // Half the rays aim near the shape, half anywhere.
      btVector3 direction = i % 2 ? any() : pose.getOrigin() + any() * s.size - from;
      if (direction.length2() < 1e-3f) continue;
      direction.normalize();
      constexpr btScalar kLength = 10;
      btScalar distance, small, large;
      btVector3 normal, smallNormal, largeNormal;
      const bool hit = rayIntoShape(*s.shape, pose, from, direction, kLength, distance, normal);
      const bool hitsSmaller = rayIntoShape(*s.smaller, pose, from, direction, kLength, small, smallNormal);
      const bool hitsLarger = rayIntoShape(*s.larger, pose, from, direction, kLength, large, largeNormal);
      if (hitsSmaller != hitsLarger || (hitsSmaller && smallNormal.dot(largeNormal) < 0.999f) ||
          std::abs(outside(*s.shape, pose, from)) < kSlack)
        continue;
      ++compared;
      const btVector3 to = from + direction * kLength;
      btCollisionWorld::ClosestRayResultCallback bullet(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), &object, s.shape.get(), pose,
                                      bullet);
      if (bullet.hasHit() && std::abs(outside(*s.shape, pose, bullet.m_hitPointWorld)) > kSlack) {
        ++wrongBulletHits;
        continue;
      }
      ASSERT_EQ(bullet.hasHit(), hit) << s.what << " ray " << i;
      if (!hit) continue;
      ++hits;
      // Bullet stops short, a centimetre off the surface: more than that along a grazing ray.
      EXPECT_LT(bullet.m_closestHitFraction * kLength, distance + kSlack) << s.what << " ray " << i;
      if (!nearAnEdge(*s.shape, pose, from + direction * distance, 3 * kSlack)) {
        EXPECT_GT(bullet.m_hitNormalWorld.dot(normal), 0.95f) << s.what << " ray " << i;
      }
    }
    EXPECT_GT(compared, 15000) << s.what;
    EXPECT_GT(hits, 100) << s.what;
    EXPECT_LT(wrongBulletHits, compared / 100) << s.what;
  }
}

}  // namespace
}  // namespace phystest
