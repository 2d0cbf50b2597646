#pragma once
// What the horde benchmarks share (bench/horde.cpp defines the workload): the static world, the
// zombies' spawn points and the target's circle.
#include <cmath>
#include <numbers>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace bench {

inline constexpr float kHordeFrame = 1.0f / 60;

// The 400 x 400 ground whose top is y = 0 and the 20 walls, each 2 x 3 x 10, wall i on a ring
// of radius 45 + 20 (i mod 5) at angle 2 pi i / 20 + 0.2 with its long side tangential; the
// scene's navigation mesh is built for the zombies' agent on 0.3 x 0.2 cells.
inline void buildHordeWorld(engine::Scene& scene) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // One physics step a frame. The runtime reads the setting when the scene is set, which is
  // before this builds it, so the clock is told too.
  scene.settings.fixedStep = kHordeFrame;
  scene.runtime().time().setFixedDeltaTime(kHordeFrame);
  scene.settings.navMesh = {0.4f, 1.8f, 0.9f, 45.0f, 0.3f, 0.2f};
  engine::SceneObject& ground = scene.createObject("Ground");
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.addComponent<engine::BoxCollider>().size = {400, 1, 400};
  for (int i = 0; i < 20; ++i) {
    const float r = 45 + 20 * static_cast<float>(i % 5);
    const float theta = static_cast<float>(i) * 2 * kPi / 20 + 0.2f;
    engine::SceneObject& wall = scene.createObject("Wall");
    wall.transform().localPosition = {r * std::cos(theta), 1.5f, r * std::sin(theta)};
    wall.transform().setEulerAngles({0, glm::degrees(-theta), 0});
    wall.addComponent<engine::BoxCollider>().size = {2, 3, 10};
  }
}

// Zombie k of `zombies`: ring k mod 10 (radius 60 + 10 j) at angle
// 2 pi floor(k / 10) / ceil(zombies / 10) + 0.37 j; the angle is what it faces the centre from.
inline float hordeSpawnAngle(int k, int zombies) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const int ring = k % 10;
  return 2 * kPi * static_cast<float>(k / 10) / static_cast<float>((zombies + 9) / 10) +
         0.37f * static_cast<float>(ring);
}

inline engine::Vec3 hordeSpawn(int k, int zombies) {
  const float r = 60 + 10 * static_cast<float>(k % 10);
  const float a = hordeSpawnAngle(k, zombies);
  return {r * std::cos(a), 0, r * std::sin(a)};
}

// The target at a frame: round the circle of radius 30 about the centre at 3 m/s.
inline engine::Vec3 hordeTargetAt(int frame) {
  const float angle = 0.1f * static_cast<float>(frame) * kHordeFrame;
  return {30 * std::cos(angle), 0, 30 * std::sin(angle)};
}

}  // namespace bench
