/*
 * Drives two kinds of fire button frame by frame and checks in which frames a shot or pulse comes
 * out. The first sits on the shared weapon range with a character whose animator can play "fire";
 * tests press or release it, run frames, and collect the numbers of those in which a shot sounded.
 * A press acts only once a frame runs, so the order of press, release and frames decides each
 * result. The scope button runs in a plain game world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/animator.h"
#include "player/playermovement.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/firing.h"

namespace {

using namespace engine;
using isledrop::Firing;
using weapontest::Range;

constexpr float kFrame = 0.1f;

// The range's weapon behind a fire button, with a character that can play "fire".
struct Button : Range {
  SceneObject& man = w.object("remy");
  AnimatorController& body = scene.addAsset<AnimatorController>("body");
  Animator& bodyAnimator = man.addComponent<Animator>();
  Firing& button = w.object("FireButton").addComponent<Firing>();

  Button() {
    body.defaultState = "idle";
    body.states = {{"idle", 1, true, "", {}, ""}, {"fire", 0.5f, false, "", {}, "idle"}};
    bodyAnimator.controller = &body;
    // The weapon's own rate is far shorter than the button's 1 s and its timer starts full, so the
    // weapon holds no shot back and the tests see the button's timing.
    weapon.fireRate = 0.1f;
    weapon.fireTimer = weapon.fireRate;
    button.man = &man;
    button.bot = &gun;
    button.FireRATE = 1;
    frames(1, kFrame);
  }
  // The frames (counted from 1) in which a shot sounded, over `n` frames.
  std::vector<int> shotFrames(int n, float dt = kFrame) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      const int before = shots();
      frames(1, dt);
      if (shots() > before) out.push_back(i);
    }
    return out;
  }
};

TEST(FireButton, ATapShorterThanAFrameGivesNoShot) {
  Button b;
  b.button.pointerDown();
  b.button.pointerUp();
  EXPECT_TRUE(b.shotFrames(30).empty());
}

TEST(FireButton, HeldItShootsEveryFireRatePlusOneFrame) {
  Button b;
  b.button.pointerDown();
  // One second is ten frames of 0.1 s, and one more passes before the next shot, so shots come 11
  // frames apart.
  EXPECT_EQ(b.shotFrames(25), (std::vector<int>{1, 12, 23}));
}

TEST(FireButton, AShortFireRateLeavesTheWeaponsOwnRateInCharge) {
  Button b;
  b.button.FireRATE = 0.01f;
  b.button.pointerDown();
  const std::vector<int> fired = b.shotFrames(100, 0.02f);
  ASSERT_GE(fired.size(), 10u);
  for (size_t i = 1; i < fired.size(); ++i) EXPECT_GE((fired[i] - fired[i - 1]) * 0.02f, 0.1f - 1e-4f);
}

TEST(FireButton, APendingReArmGivesOneLastShotAfterRelease) {
  Button b;
  b.button.pointerDown();
  b.frames(1, kFrame);  // the first shot
  b.frames(2, kFrame);
  b.button.pointerUp();  // 0.2 s after it
  // Three frames have already run, so the shot due in frame 12 of the whole run is the ninth
  // counted here.
  EXPECT_EQ(b.shotFrames(40), (std::vector<int>{9}));
}

// Pressing again while a re-arm is pending must not start a second chain of re-arms.
TEST(FireButton, PressingDuringTheWaitKeepsOneReArm) {
  Button b;
  b.button.pointerDown();
  b.frames(2, kFrame);
  b.button.pointerUp();
  b.button.pointerDown();
  // Two frames have run, so the second press fires in frame 3 of the whole run, and the first
  // chain still fires in frames 12 and 23, counted here as 10 and 21. A second chain would add a
  // shot 11 frames after the new press, at 12.
  EXPECT_EQ(b.shotFrames(22), (std::vector<int>{1, 10, 21}));
}

TEST(FireButton, TheFireAnimationPlaysOnlyForAStandingCharacter) {
  const struct {
    bool hasMovement;
    bool moving;
    const char* state;
  } cases[] = {{true, false, "fire"}, {true, true, "idle"}, {false, false, "idle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasMovement << c.moving);
    Button b;
    if (c.hasMovement) {
      auto& movement = b.man.addComponent<isledrop::PlayerMovement>();
      movement.setEnabled(false);  // holds the flag as set here
      movement.animhikk = c.moving;
    }
    b.button.pointerDown();
    b.frames(1, kFrame);
    EXPECT_EQ(b.shots(), 1);
    EXPECT_EQ(b.bodyAnimator.currentState(), c.state);
  }
}

TEST(FireButton, MissingReferencesLeaveTheirStepsUndone) {
  Button b;
  b.button.man = {};
  b.button.gunscopepe = {};
  b.button.pointerDown();
  b.frames(1, kFrame);
  EXPECT_EQ(b.shots(), 1);
  b.button.bot = {};
  EXPECT_TRUE(b.shotFrames(25).empty());
}

TEST(ScopeFireButton, HeldItPulsesOnceASecondAndShowsTheIndicators) {
  gametest::GameWorld w;
  auto& button = w.object("ScopeFire").addComponent<isledrop::fire>();
  SceneObject& bf = w.object("bf");
  SceneObject& bs = w.object("bs");
  button.bf = &bf;
  button.bs = &bs;
  w.frames(1);

  button.PointerDown();
  std::vector<int> pulses;
  for (int i = 1; i <= 25; ++i) {
    // Read before the frame runs, so the pulse at 1 shows that the press raises the flag at once.
    if (button.sprinting) pulses.push_back(i);
    w.frames(1);
  }
  EXPECT_EQ(pulses, (std::vector<int>{1, 12, 23}));
  button.PointerUp();
  w.run(3);
  EXPECT_FALSE(button.sprinting);

  button.scopefiren();
  EXPECT_FALSE(bf.activeSelf() || bs.activeSelf());
  button.scopefire();
  EXPECT_TRUE(bf.activeSelf() && bs.activeSelf());
}

}  // namespace
