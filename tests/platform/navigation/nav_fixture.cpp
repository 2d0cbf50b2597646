/*
 * Fills the fixture's one scene with box colliders and agents, then steps it frame by frame;
 * floors, pillars and walls all go through the same box helper.
 */
#include "nav_fixture.h"

#include <cmath>

#include "platform/register.h"

namespace navtest {

// The static makes registration run once per process, though each test constructs its own fixture.
NavTest::NavTest() { [[maybe_unused]] static const bool registered = (registerPlatformTypes(types()), true); }

BoxCollider& NavTest::floor(float size) { return box("Floor", {0, -0.5f, 0}, {size, 1, size}); }

void NavTest::pillarsAndClosedRoom() {
  floor(100);
  for (int i = 0; i < 36; ++i) {
    const float side = 1.5f + static_cast<float>(i % 4);
    // Column i % 6, row i / 6: i = 7 stands at (-24, -24), 4.5 wide.
    box("Pillar", {-40 + 16 * static_cast<float>(i % 6), 1.5f, -40 + 16 * static_cast<float>(i / 6)}, {side, 3, side});
  }
  // The walls overlap at their ends, which closes the corners.
  box("RoomWall", {20, 1.5f, 30}, {12, 3, 0.5f});
  box("RoomWall", {20, 1.5f, 42}, {12, 3, 0.5f});
  box("RoomWall", {14, 1.5f, 36}, {0.5f, 3, 12});
  box("RoomWall", {26, 1.5f, 36}, {0.5f, 3, 12});
}

BoxCollider& NavTest::box(const std::string& name, Vec3 center, Vec3 size) {
  SceneObject& o = scene.createObject(name);
  o.transform().localPosition = center;
  auto& b = o.addComponent<BoxCollider>();
  b.size = size;
  return b;
}

NavAgent& NavTest::agent(const std::string& name, Vec3 at) {
  SceneObject& o = scene.createObject(name);
  o.transform().localPosition = at;
  return o.addComponent<NavAgent>();
}

void NavTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) scene.frame(dt);
}

bool NavTest::walkUntilNear(NavAgent& a, Vec3 point, float near, float seconds) {
  // Steps before it checks, so an agent already there still costs one frame.
  for (float t = 0; t < seconds; t += kFrame) {
    scene.frame(kFrame);
    if (levelDistance(a.transform().position(), point) <= near) return true;
  }
  return false;
}

// Height is ignored.
float levelDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace navtest
