/*
 * Checks how a Transform combines its local position, rotation and scale with those of its parents
 * into a world pose, and how that pose is kept when the hierarchy changes. World readings go
 * through the parent chain, so a parent's placement shapes its children's until setParent(nullptr)
 * or releaseChildren makes them roots. Vectors are compared through expectNear, since rotations
 * leave small float errors.
 */
#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseThroughParentsAndAxes) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().setEulerAngles({0, 90, 0});  // forward turns to +X
  SceneObject& child = w.scene().createObject("child", &parent);
  child.transform().localPosition = {0, 0, 2};

  expectNear(parent.transform().forward(), {1, 0, 0});
  expectNear(parent.transform().right(), {0, 0, -1});
  // The child's 2 along local Z becomes 2 along world X after the parent's turn: 10 + 2 = 12.
  expectNear(child.transform().position(), {12, 0, 0});
  child.transform().setPosition({10, 5, 0});
  // Setting a world position stores the parent-relative one: {10, 5, 0} less the parent's {10, 0,
  // 0}, with the turn about Y leaving height alone.
  expectNear(child.transform().localPosition, {0, 5, 0});

  child.setParent(nullptr);  // keeps its world pose
  expectNear(child.transform().position(), {10, 5, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
}

// A plane lets go of its riders: each becomes a root where it was, in order, and the plane
// flies on without them.
TEST(Transform, ReleasedChildrenBecomeRootsKeepingTheirWorldPose) {
  World w;
  Scene& s = w.scene();
  SceneObject& plane = s.createObject("plane");
  plane.transform().localPosition = {100, 50, 0};
  plane.transform().setEulerAngles({0, 90, 0});
  plane.transform().localScale = Vec3(2);
  SceneObject& rider = s.createObject("rider", &plane);
  rider.transform().localPosition = {0, 1, 3};
  SceneObject& pack = s.createObject("pack", &rider);
  pack.transform().localPosition = {0, 0, -1};
  SceneObject& cargo = s.createObject("cargo", &plane);
  cargo.setActive(false);
  // Read before the release, while the plane still contributes. The rider's local {0, 1, 3}
  // doubles to {0, 2, 6} and turns to {6, 2, 0}, so it stands at {106, 52, 0}.
  const Vec3 riderAt = rider.transform().position(), packAt = pack.transform().position();
  const Vec3 riderAhead = rider.transform().forward();

  plane.releaseChildren();
  EXPECT_EQ(plane.childCount(), 0u);
  ASSERT_EQ(s.rootCount(), 3u);
  EXPECT_EQ(&s.root(1), &rider);
  EXPECT_EQ(&s.root(2), &cargo);
  EXPECT_EQ(rider.parent(), nullptr);
  EXPECT_EQ(pack.parent(), &rider) << "grandchildren stay with their parents";
  expectNear(rider.transform().position(), riderAt);
  expectNear(pack.transform().position(), packAt);
  expectNear(rider.transform().forward(), riderAhead);
  expectNear(rider.transform().lossyScale(), Vec3(2));
  EXPECT_FALSE(cargo.activeSelf()) << "each keeps its own flag";

  plane.transform().translate({10, 0, 0});
  expectNear(rider.transform().position(), riderAt);
  plane.releaseChildren();  // nothing left: nothing happens
  EXPECT_EQ(s.rootCount(), 3u);
}

TEST(Transform, LookAtRotateAndEulerRoundTrip) {
  World w;
  Transform& t = w.scene().createObject("o").transform();
  t.lookAt({0, 0, -5});
  expectNear(t.forward(), {0, 0, -1});
  t.rotate(kUp, 90);
  expectNear(t.forward(), {-1, 0, 0});
  t.setEulerAngles({30, 45, 10});
  expectNear(t.eulerAngles(), {30, 45, 10});
  t.setEulerAngles({-20, 0, 0});  // pitch up
  EXPECT_GT(t.forward().y, 0.3f);
  // A negative angle reads back as its positive equivalent: -20 + 360 = 340.
  expectNear(t.eulerAngles(), {340, 0, 0});
}

}  // namespace
}  // namespace coretest
