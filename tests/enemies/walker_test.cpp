// The walkers: `kxp` drives straight at the player every frame.
#include <gtest/gtest.h>

#include "enemies/kxp.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// A walker in open space with its body's animator, the player 100 ahead along +Z.
struct StraightWalker {
  StraightWalker() {
    walker.transform().localPosition = {0, 1, 0};
    walker.addComponent<CharacterController>();
    remy.transform().localPosition = {0, 1, 100};
    runs.states = {{"Idle", 1, true}, {"runw", 1, true}};
    runs.defaultState = "Idle";
    body.controller = &runs;
    k.Player = &remy;
    k.bot = &body.object();
    k.MoveSpeed = 6;
  }
  float z() const { return walker.transform().position().z; }

  gametest::GameWorld w;
  SceneObject& walker = w.object("kxp");
  SceneObject& remy = w.object("remy");
  AnimatorController& runs = w.scene().addAsset<AnimatorController>("runs");
  Animator& body = w.object("body", &walker).addComponent<Animator>();
  isledrop::kxp& k = walker.addComponent<isledrop::kxp>();
};

TEST(kxp, AdvancesAUnitAFramePlusItsSpeedUntilWithinMinDist) {
  StraightWalker t;
  t.w.frames(60, 1.0f / 60);
  EXPECT_NEAR(t.z(), 60 + 6, 1e-3f) << "one second at 60 frames per second";
  EXPECT_EQ(t.body.currentState(), "runw");
  t.w.frames(30, 1.0f / 60);
  const float stopped = t.z();
  EXPECT_GE(stopped, 70 - 1e-3f);
  EXPECT_LT(stopped, 71.1f);
  t.w.frames(30, 1.0f / 60);
  EXPECT_FLOAT_EQ(t.z(), stopped) << "within MinDist it stands";

  t.remy.transform().localPosition = {30, 1, stopped};
  t.w.frames(1, 1.0f / 60);
  EXPECT_NEAR(t.walker.transform().eulerAngles().y, 90, 1e-3f) << "and turns to the player";
  EXPECT_FLOAT_EQ(t.z(), stopped);
}

TEST(kxp, WithoutAPlayerItStaysPut) {
  StraightWalker t;
  t.k.Player = nullptr;
  t.w.frames(5);
  EXPECT_FLOAT_EQ(t.z(), 0);
}

}  // namespace
