/*
 * Runs the first-person controller in a small scene, with axes and keys set straight on the
 * runtime's Input and frames advanced by hand. A test changes input or a setting, runs frames so
 * that the controller acts on it, and then reads the controller's state or the player's transform.
 * Frame lengths are fixed, so the expected numbers can be worked out from them.
 */
#include "platform/vehicles/first_person_controller.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/register.h"

namespace {

using namespace engine;

Scene& playing(Runtime& runtime, const char* name) {
  // The comma expression registers the types and yields true. Being static, it runs on the first
  // call only, however many scenes are made.
  [[maybe_unused]] static const bool registered = (registerPlatformTypes(types()), true);
  runtime.setScene(std::make_unique<Scene>(runtime, name));
  return *runtime.scene();
}

// A player with a character controller standing on a wide floor.
struct Walker {
  Walker() {
    SceneObject& floor = scene.createObject("Floor");
    // The box is 1 thick and centred at -0.5, which puts the walking surface at y = 0.
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {100, 1, 100};
    body.transform().localPosition = {0, 1.1f, 0};
    body.addComponent<CharacterController>();
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }

  Runtime runtime;
  // Members initialise in declaration order: the scene needs runtime, and the objects below need
  // the scene. The constructor body runs after them all.
  Scene& scene = playing(runtime, "walk");
  SceneObject& body = scene.createObject("Player");
  SceneObject& head = scene.createObject("Head", &body);
  FirstPersonController& fpc = body.addComponent<FirstPersonController>();
};

TEST(FirstPersonController, RecoilLiftsTheViewAndFadesLinearlyToZeroNeverBelow) {
  Walker w;
  w.fpc.head = &w.head;
  w.frames(1);
  w.fpc.mouseLook.recoil = 3;
  w.fpc.mouseLook.recoilRecovery = 10;
  // Recovery of 10 per second over 0.1 s takes 1 off the recoil, from 3 to 2.
  w.frames(1, 0.1f);
  EXPECT_FLOAT_EQ(w.fpc.mouseLook.recoil, 2);
  EXPECT_GT(w.head.transform().forward().y, 0.0f);  // lifted
  // Two of these frames use up the remaining 2. The third would reach -1 without a floor at zero.
  w.frames(3, 0.1f);
  EXPECT_EQ(w.fpc.mouseLook.recoil, 0.0f);
  const Vec3 settled = w.head.transform().forward();
  w.frames(3, 0.1f);
  EXPECT_EQ(w.fpc.mouseLook.recoil, 0.0f);
  EXPECT_EQ(w.head.transform().forward(), settled);  // no recoil left to lift it
}

TEST(FirstPersonController, WalksOnTheGroundAndRunsWithTheRunKeyUnlessAiming) {
  Walker w;
  w.frames(20);
  EXPECT_TRUE(w.fpc.isGrounded());
  Input& input = w.runtime.input();
  input.setAxis("Vertical", 1);
  const float start = w.body.transform().position().z;
  w.frames(50);  // one second
  EXPECT_NEAR(w.body.transform().position().z - start, w.fpc.walkSpeed, 0.2f);
  EXPECT_FALSE(w.fpc.isRunning());

  input.setHeld("LeftShift", true);
  w.frames(1);
  EXPECT_TRUE(w.fpc.isRunning());
  w.fpc.isAiming = true;
  w.frames(1);
  EXPECT_FALSE(w.fpc.isRunning());
  w.fpc.isAiming = false;
  // The run key is still held here, so only the missing movement can end the run.
  input.setAxis("Vertical", 0);
  w.frames(1);
  EXPECT_FALSE(w.fpc.isRunning());  // standing still is not running
  EXPECT_TRUE(w.fpc.isGrounded());
}

TEST(FirstPersonController, WithoutACharacterControllerItOnlyLooks) {
  Runtime runtime;
  SceneObject& o = playing(runtime, "look").createObject("Player");
  auto& fpc = o.addComponent<FirstPersonController>();
  // 45 times the sensitivity of 2 is 90 degrees in each frame, not scaled by frame time. Two
  // frames turn the player from +Z to -Z.
  runtime.input().setAxis("Mouse X", 45);
  runtime.input().setAxis("Vertical", 1);
  fpc.mouseLook.xSensitivity = 2;
  runtime.frame(0.02f);
  runtime.frame(0.02f);
  EXPECT_FALSE(fpc.isGrounded());
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
  EXPECT_NEAR(glm::dot(o.transform().forward(), Vec3(0, 0, -1)), 1, 1e-5);  // 2 × 90 degrees
}

}  // namespace
