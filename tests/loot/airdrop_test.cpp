// Supply crates: the crate's fall and landing, and the map's drop of one of five placed crates.
#include "loot/airdrop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::airdrop;
using isledrop::publicairdrop;

// Twenty frames make one second.
constexpr float kDt = 0.05f;

// A smoke that waits to be started: added while its object is off, so it does not play on
// being enabled.
ParticleSystem& loopingSmoke(SceneObject& o) {
  o.setActive(false);
  auto& smoke = o.addComponent<ParticleSystem>();
  smoke.playOnAwake = false;
  smoke.loop = true;
  o.setActive(true);
  return smoke;
}

// Flat ground with its top at y = 0 and a crate under its parachute, its controller's bottom
// `height` above the ground.
struct Drop {
  explicit Drop(float height) {
    auto& ground = w.object("ground").addComponent<BoxCollider>();
    ground.size = {40, 1, 40};
    // The box is 1 m high and centred on its object, so half a metre down puts its top at y = 0.
    ground.transform().localPosition = {0, -0.5f, 0};
    // Half the controller's height lifts its bottom to `height`, and the skin width comes on top,
    // so even Drop(0) starts slightly above the ground and not in contact with it.
    crate.transform().localPosition = {0, height + controller.height / 2 + controller.skinWidth, 0};
    fall.cc = &controller;
    fall.para = &parachute;
    fall.smoke = &marker;
    fall.mGravity = -9.81f;
  }
  float bottom() const { return crate.transform().position().y - controller.height / 2; }

  // Members are built in this order before the constructor body runs: the world has to come first,
  // and the crate before the controller, parachute, marker and fall that are attached to it.
  gametest::GameWorld w;
  SceneObject& crate = w.object("crate");
  CharacterController& controller = crate.addComponent<CharacterController>();
  SceneObject& parachute = w.object("parachute", &crate);
  ParticleSystem& marker = loopingSmoke(w.object("marker", &crate));
  airdrop& fall = crate.addComponent<airdrop>();
};

TEST(Airdrop, FallsUnderItsOwnGravityThenDropsItsParachuteAndStartsItsSmokeOnTheGround) {
  Drop t(20);
  // The handle turns false once the object is destroyed, whereas the plain reference in the
  // fixture could no longer be used.
  const Ref<SceneObject> parachute(&t.parachute);
  t.w.run(1, kDt);
  EXPECT_NEAR(t.fall.mVelocity.y, -9.81f, 1e-3f);
  // One second of fall covers about 4.9 m, leaving the bottom near 15.1. The wide tolerance leaves
  // room for stepping: updating the speed before each move gives 9.81 × 0.05² × 210, about 5.15 m.
  EXPECT_NEAR(t.bottom(), 20 - 0.5f * 9.81f, 0.5f);
  EXPECT_TRUE(parachute);
  EXPECT_EQ(t.marker.playCount, 0);

  // A fall of 20 m takes about 2 s, so after 4 s in all the crate has been down for a while and a
  // smoke restarted on each grounded frame would show in playCount.
  t.w.run(3, kDt);
  EXPECT_TRUE(t.controller.isGrounded());
  EXPECT_NEAR(t.bottom(), 0, 0.1f);
  EXPECT_FALSE(parachute);
  EXPECT_TRUE(t.marker.isPlaying());
  EXPECT_EQ(t.marker.playCount, 1) << "started once, it plays on";
  // Four seconds of gravity give about -39, well past this bound; a speed reset on landing would
  // stay near zero.
  EXPECT_LT(t.fall.mVelocity.y, -30) << "the speed is not reset: the ground holds the crate";
}

TEST(Airdrop, ACrateOnTheGroundLosesItsParachuteOnceItsFirstMoveHasFoundTheGround) {
  Drop t(0);
  const Ref<SceneObject> parachute(&t.parachute);
  t.w.frames(2, kDt);  // the first move finds the ground, the next frame reads it
  EXPECT_FALSE(parachute);
  EXPECT_NEAR(t.bottom(), 0, 0.1f);
}

TEST(Airdrop, WithoutItsControllerTheSpeedStillGrowsAndNothingElseHappens) {
  Drop t(20);
  t.fall.cc = nullptr;
  const Ref<SceneObject> parachute(&t.parachute);
  const float start = t.bottom();
  t.w.run(1, kDt);
  EXPECT_NEAR(t.fall.mVelocity.y, -9.81f, 1e-3f);
  // Compared exactly, because without the controller nothing may move the crate at all.
  EXPECT_EQ(t.bottom(), start);
  EXPECT_TRUE(parachute);
}

// Five placed crates, off, and the map drop that switches one on.
struct MapDrop {
  // Members exist before this body runs, but no frame has passed yet, so the seed and the five
  // crates are in place when the first frame comes.
  explicit MapDrop(uint64_t seed) {
    w.runtime.random().seed(seed);
    for (int i = 0; i < 5; ++i) {
      crates[i] = &w.object("crate " + std::to_string(i + 1));
      crates[i]->setActive(false);
    }
    drop.airdrop1 = crates[0];
    drop.airdrop2 = crates[1];
    drop.airdrop3 = crates[2];
    drop.airdrop4 = crates[3];
    drop.airdrop5 = crates[4];
  }
  // Numbers are counted from 1, to compare directly with the decider.
  std::vector<int> activeCrates() const {
    std::vector<int> on;
    for (int i = 0; i < 5; ++i)
      if (crates[i]->activeSelf()) on.push_back(i + 1);
    return on;
  }

  gametest::GameWorld w;
  SceneObject* crates[5] = {};
  publicairdrop& drop = w.object("map drop").addComponent<publicairdrop>();
};

TEST(MapAirdrop, SwitchesOnTheCrateDrawnBeforeItsFirstFrameAndEveryCrateCanBeDrawn) {
  std::set<int> drawn;
  // Fixed seeds keep the result repeatable, and forty of them are enough here for each of the five
  // crates to turn up.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    MapDrop t(seed);
    t.w.frames(1, kDt);
    const int crate = static_cast<int>(t.drop.decider);
    ASSERT_GE(crate, 1);
    ASSERT_LE(crate, 5);
    EXPECT_EQ(t.activeCrates(), std::vector<int>{crate});
    drawn.insert(crate);
  }
  EXPECT_EQ(drawn.size(), 5u);
}

TEST(MapAirdrop, ADeciderNoDrawGivesSwitchesNoCrateOn) {
  for (float decider : {0.0f, 6.0f, 1.5f, NAN}) {
    SCOPED_TRACE(decider);
    MapDrop t(1);
    t.w.frames(1, kDt);
    // The first frame has already switched on the drawn crate. Turning all of them off leaves the
    // hand-set decider as the only thing that could switch one on in the next frame. A value such
    // as 1.5 must not be rounded to a crate.
    for (SceneObject* crate : t.crates) crate->setActive(false);
    t.drop.decider = decider;
    t.w.frames(1, kDt);
    EXPECT_TRUE(t.activeCrates().empty());
  }
}

TEST(MapAirdrop, RemovesItselfTwoSecondsAfterItsFirstFrameEvenWhenSwitchedOnLate) {
  MapDrop t(1);
  t.drop.object().setActive(false);
  const Ref<SceneObject> drop(&t.drop.object());
  // This second passes with the object off and counts neither towards the draw's effect nor
  // towards the two seconds.
  t.w.run(1, kDt);
  EXPECT_TRUE(t.activeCrates().empty());
  t.drop.object().setActive(true);
  t.w.frames(1, kDt);
  EXPECT_EQ(t.activeCrates().size(), 1u);
  // 1.95 s is 39 frames after the first one, just short of the limit; the single frame below
  // completes the 2 s.
  t.w.run(2 - kDt, kDt);
  EXPECT_TRUE(drop);
  t.w.frames(1, kDt);
  EXPECT_FALSE(drop);
}

}  // namespace
