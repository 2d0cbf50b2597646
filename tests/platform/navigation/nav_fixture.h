#pragma once
// Small navigation scenes built in code: a floor, box walls, agents, and frames to run.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/physics/physics.h"

namespace navtest {

using namespace engine;

inline constexpr float kFrame = 0.05f;

class NavTest : public ::testing::Test {
 protected:
  NavTest();

  // A floor whose top is at y = 0, `size` metres square around the origin.
  BoxCollider& floor(float size = 40);
  BoxCollider& box(const std::string& name, Vec3 center, Vec3 size);
  // A 100 m floor with 36 pillars of several sizes too tall to climb (their tops are islands of
  // their own) and a closed room nothing outside reaches.
  void pillarsAndClosedRoom();
  NavAgent& agent(const std::string& name, Vec3 at);
  NavCrowd& crowd() { return scene.system<NavCrowd>(); }
  void frames(int n, float dt = kFrame);
  // Frames until the agent is within `near` of `point` (level distance), at most `seconds`.
  bool walkUntilNear(NavAgent& a, Vec3 point, float near = 0.3f, float seconds = 30);

  Runtime runtime;
  Scene scene{runtime};
};

float levelDistance(Vec3 a, Vec3 b);

}  // namespace navtest
