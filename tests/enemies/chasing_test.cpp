// The zombie's brain: how often it refreshes its destination by distance, when it strikes and
// what a strike does, and its removal after death.
#include "enemies/chasing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/colliders.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::Chasing;
using isledrop::HealthManager;

// At ten frames a second a wait of s seconds spans 10 * s frames, so the tests can name exact
// frames: 2 s is 20 frames, 1.5 s is 15.
constexpr float kFrame = 0.1f;

// A zombie at the origin facing +Z with every piece Chasing takes, and a target with health.
struct Zombie {
  // The world comes first because members are built in the order they are declared and every
  // reference below is made through it; moving it down would use it before it exists.
  gametest::GameWorld w;
  SceneObject& body = w.object("Zombie");
  NavAgent& agent = body.addComponent<NavAgent>();
  HealthManager& health = body.addComponent<HealthManager>();
  Animator& animator = body.addComponent<Animator>();
  AudioSource& voice = body.addComponent<AudioSource>();
  Chasing& chasing = body.addComponent<Chasing>();
  SceneObject& player = w.object("Player");
  HealthManager& playerHealth = player.addComponent<HealthManager>();

  // Sets everything before the first frame runs. The voice must not play on awake, or the list of
  // played clips would hold more than the strike and death sounds. The damage is left at its
  // default, which takes 15 of the player's 100 health.
  explicit Zombie(Vec3 targetAt) {
    health.iszombie = true;
    voice.playOnAwake = false;
    chasing.attackSound = &w.clip("bite");
    chasing.deathSound = &w.clip("groan");
    chasing.target = &player;
    agent.speed = 2.5f;
    player.transform().setPosition(targetAt);
  }
  // Only the field changes here; Chasing reads it in its own update, so a test has to run a frame
  // before it looks for any effect of the death.
  void kill() { health.health = 0; }
};

// The same zombie on an 80 m square floor, so its agent walks a navigation mesh.
struct ZombieOnFloor : Zombie {
  explicit ZombieOnFloor(Vec3 targetAt) : Zombie(targetAt) {
    SceneObject& floor = w.object("Floor");
    // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 where the zombie and
    // its target stand. It reaches 40 m each way from the origin.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {80, 1, 80};
  }
};

// Frames, counted from 1, in which a slow refresh began.
std::vector<int> slowRefreshStarts(Zombie& z, int frames) {
  std::vector<int> starts;
  bool waiting = false;
  for (int f = 1; f <= frames; ++f) {
    z.w.frames(1, kFrame);
    // Records only the step from clear to set. The flag is sampled once a frame, so two waits are
    // told apart by the one frame between them in which it reads false.
    if (z.chasing.isInLateUpdate && !waiting) starts.push_back(f);
    waiting = z.chasing.isInLateUpdate;
  }
  return starts;
}

TEST(Chasing, FarTargetsAreRefreshedLessOftenTheFartherTheyAre) {
  struct Case {
    float distance;
    int waitFrames;  // 0: the destination follows the target every frame
  };
  // A wait of s seconds ends in the routine pass of its last frame; the next frame decides again.
  for (const Case c : {Case{20, 0}, Case{20.5f, 20}, Case{40, 20}, Case{60, 30}, Case{80, 40}, Case{85, 50}}) {
    // There is no floor, hence no mesh to walk on, and the distance stays as given for all 160
    // frames.
    Zombie z({0, 0, c.distance});
    const std::vector<int> starts = slowRefreshStarts(z, 160);
    std::vector<int> expected;
    // Successive starts lie one frame more than the wait apart. A 20-frame wait gives 1, 22, 43
    // and so on up to 148; a 50-frame wait gives 1, 52, 103 and 154. The limits at 20, 40, 60 and
    // 80 m belong to the nearer band.
    if (c.waitFrames > 0)
      for (int f = 1; f <= 160; f += c.waitFrames + 1) expected.push_back(f);
    EXPECT_EQ(starts, expected) << "target at " << c.distance;
  }
}

TEST(Chasing, ATargetComingNearEndsTheSlowWaitAtOnce) {
  // 50 m falls in the band with the 3-second wait, so after five frames the first wait is still
  // far from its end.
  Zombie z({0, 0, 50});
  z.w.frames(5, kFrame);
  ASSERT_TRUE(z.chasing.isInLateUpdate);
  z.player.transform().setPosition({0, 0, 10});
  z.w.frames(1, kFrame);
  EXPECT_FALSE(z.chasing.isInLateUpdate);
  EXPECT_FALSE(z.chasing.distUpdateCo);

  // Back out of reach: a fresh 3-second wait, which the stopped one must not cut short.
  z.player.transform().setPosition({0, 0, 50});
  z.w.frames(1, kFrame);
  // The first wait began in frame 1 and would have cleared the flag in frame 31. This one begins
  // in frame 7 and ends in frame 37, so a leftover of the first would fail the assertion inside
  // this loop.
  for (int f = 0; f < 30; ++f) {
    ASSERT_TRUE(z.chasing.isInLateUpdate) << "frame " << f;
    z.w.frames(1, kFrame);
  }
  EXPECT_FALSE(z.chasing.isInLateUpdate);
}

TEST(Chasing, StrikesOnlyWithinTwoMetresAndSixtyDegreesOfItsForward) {
  struct Case {
    float distance, degreesOff;
    bool strikes;
  };
  // The angles 59 and 61 stand clear of the limit so that rounding cannot decide them. At distance
  // 0 there is no direction to measure, and the strike must still happen.
  for (const Case c : {Case{2, 0, true}, Case{2.05f, 0, false}, Case{1.5f, 59, true}, Case{1.5f, 61, false},
                       Case{1.5f, 180, false}, Case{0, 0, true}}) {
    // Turns the target from +Z toward +X: 1.5 m at 61 degrees is about (1.31, 0, 0.73).
    const float a = glm::radians(c.degreesOff);
    Zombie z({c.distance * std::sin(a), 0, c.distance * std::cos(a)});
    z.w.frames(1, kFrame);
    EXPECT_EQ(z.chasing.isAttacking, c.strikes) << c.distance << " m, " << c.degreesOff << " degrees";
    EXPECT_FLOAT_EQ(z.playerHealth.health, c.strikes ? 85 : 100) << c.distance << " m, " << c.degreesOff;
  }
}

TEST(Chasing, AStrikeHitsAtOnceThenHoldsTheZombieStillForOnePointFourSeconds) {
  Zombie z({0, 0, 2});
  // A value other than the default shows that the strike reads this field: health goes from 100 to
  // 65 and then to 30.
  z.chasing.damage = 35;
  z.w.frames(1, kFrame);
  EXPECT_FLOAT_EQ(z.playerHealth.health, 65);
  EXPECT_TRUE(z.chasing.isAttacking);
  EXPECT_FALSE(z.chasing.shouldChase);
  EXPECT_FLOAT_EQ(z.agent.speed, 0);
  // The walking speed is kept here while the agent's own speed is zero; when the hold ends the
  // agent moves at 2.5 again.
  EXPECT_FLOAT_EQ(z.chasing.origSpeed, 2.5f);
  EXPECT_TRUE(z.animator.getBool("Attack"));
  EXPECT_EQ(z.w.playedClips(), std::vector<std::string>{"bite"});

  // Due at 1.5 s, in the routine pass of frame 15; the next frame strikes again.
  z.w.frames(13, kFrame);
  EXPECT_TRUE(z.chasing.isAttacking);
  z.w.frames(1, kFrame);
  EXPECT_FALSE(z.chasing.isAttacking);
  EXPECT_TRUE(z.chasing.shouldChase);
  EXPECT_FLOAT_EQ(z.agent.speed, 2.5f);
  EXPECT_FLOAT_EQ(z.playerHealth.health, 65);
  z.w.frames(1, kFrame);
  EXPECT_FLOAT_EQ(z.playerHealth.health, 30);
  EXPECT_EQ(z.w.playedClips(), (std::vector<std::string>{"bite", "bite"}));
}

TEST(Chasing, ADeadZombieLosesItsAgentAndIsRemovedASecondLater) {
  Zombie z({0, 0, 2});
  // The strike of frame 1 would hold until frame 15, so the death in frame 3 has to cut into a
  // running strike.
  z.w.frames(2, kFrame);  // striking
  z.kill();
  z.w.frames(1, kFrame);  // the death is noticed at t = 0.3
  EXPECT_FALSE(z.chasing.shouldUpdate);
  EXPECT_FALSE(z.chasing.shouldChase);
  EXPECT_EQ(z.body.getComponent<NavAgent>(), nullptr);
  EXPECT_EQ(z.w.playedClips(), (std::vector<std::string>{"bite", "groan"}));
  // A Ref turns false once its object is destroyed, which the plain reference z.body cannot show.
  // After the removal neither z.body nor its components may be touched.
  Ref<SceneObject> body = &z.body;

  // Death is noticed in frame 3, so these nine frames reach frame 12 and the removal is due in
  // frame 13.
  z.w.frames(9, kFrame);
  ASSERT_TRUE(body) << "still there at t = 1.2";
  EXPECT_FLOAT_EQ(z.playerHealth.health, 85) << "no more strikes";
  z.w.frames(1, kFrame);
  EXPECT_FALSE(body) << "gone at t = 1.3";
  EXPECT_EQ(z.w.playedClips(), (std::vector<std::string>{"bite", "groan"})) << "the death sounds once";
}

TEST(Chasing, MissingPiecesLeaveTheirStepsUndone) {
  {
    Zombie z({0, 0, 50});
    // Without a target the distance is infinite, yet that must not count as a far target and start
    // a slow wait.
    z.chasing.target = nullptr;
    z.w.frames(3, kFrame);
    EXPECT_FALSE(z.chasing.isInLateUpdate) << "nothing to chase";
    EXPECT_TRUE(std::isinf(z.chasing.GetActualDistanceFromTarget()));
  }
  {
    Zombie z({0, 0, 50});
    SceneObject& post = z.w.object("post");
    post.transform().setPosition({0, 0, 1});
    z.chasing.target = &post;
    z.w.frames(1, kFrame);
    EXPECT_TRUE(z.chasing.isAttacking) << "a target without health is struck, and nothing breaks";
  }
  {
    // Only a HealthManager beside it: no agent, animator or voice.
    gametest::GameWorld w;
    SceneObject& body = w.object("bare");
    auto& health = body.addComponent<HealthManager>();
    auto& chasing = body.addComponent<Chasing>();
    SceneObject& player = w.object("Player");
    auto& playerHealth = player.addComponent<HealthManager>();
    player.transform().setPosition({0, 0, 1});
    chasing.target = &player;
    w.frames(3, kFrame);
    EXPECT_FLOAT_EQ(playerHealth.health, 100) << "without an agent no strike is tested";
    health.health = 0;
    Ref<SceneObject> bare = &body;
    // The first of these frames notices the death and the other ten make up the second until
    // removal.
    w.frames(11, kFrame);
    EXPECT_FALSE(bare) << "and it is still removed after its death";
  }
}

// ---- on a navigation mesh ----

TEST(ChasingOnAMesh, WalksToATargetBehindItTurningAsItGoesAndStrikes) {
  ZombieOnFloor z({0, 0, -12});
  z.w.frames(1, kFrame);
  EXPECT_FALSE(z.chasing.isAttacking);
  float fastest = 0;
  int frames = 1;
  // At 2.5 m/s the 10 m down to striking range take about 40 frames, so more than 30 proves a walk
  // and 100 leaves room for turning and speeding up.
  for (; frames < 100 && !z.chasing.isAttacking; ++frames) {
    z.w.frames(1, kFrame);
    fastest = std::max(fastest, z.animator.getFloat("SpeedMultiplier"));
  }
  ASSERT_TRUE(z.chasing.isAttacking) << "no strike in 10 s";
  EXPECT_GT(frames, 30) << "it walked there first";
  EXPECT_NEAR(fastest, 2.5f, 0.1f) << "the animation follows the agent's speed";
  EXPECT_FLOAT_EQ(z.playerHealth.health, 85);
  const Vec3 at = z.body.transform().position();
  EXPECT_LE(glm::distance(at, z.player.transform().position()), 2);
  EXPECT_LT(z.body.transform().forward().z, -0.5f) << "turned round toward the target";

  z.w.frames(1, kFrame);
  EXPECT_FLOAT_EQ(z.animator.getFloat("SpeedMultiplier"), 0) << "standing still while it strikes";
  z.w.frames(5, kFrame);
  EXPECT_LT(glm::distance(z.body.transform().position(), at), 0.01f);
}

TEST(ChasingOnAMesh, NoStrikeWhileThePathIsStillBeingComputed) {
  ZombieOnFloor z({0, 0, 1});
  // A request from outside this frame's step: pending until the next navigation update.
  ASSERT_TRUE(z.agent.setDestination({0, 0, 5}));
  ASSERT_TRUE(z.agent.pathPending());
  // The target is 1 m ahead, well within reach and angle, so only the pending path can hold the
  // strike back in this frame.
  z.w.frames(1, kFrame);
  EXPECT_FALSE(z.chasing.isAttacking);
  EXPECT_FLOAT_EQ(z.playerHealth.health, 100);
  z.w.frames(1, kFrame);
  EXPECT_TRUE(z.chasing.isAttacking) << "its own refresh each frame does not hold the strike back";
  EXPECT_FLOAT_EQ(z.playerHealth.health, 85);
}

TEST(ChasingOnAMesh, TheDestinationFollowsANearTargetEveryFrameAndAFarOneEveryTwoSeconds) {
  for (const auto& [distance, everyFrames] : {std::pair{10.0f, 1}, {30.0f, 21}}) {
    ZombieOnFloor z({0, 0, distance});
    // In 4.5 s the zombie covers at most 0.9 m, so the near target stays out of striking range and
    // the far one stays in the 2-second band.
    z.agent.speed = 0.2f;  // the distance stays about the same
    std::vector<int> moves;
    Vec3 last = z.agent.destination();
    for (int f = 1; f <= 45; ++f) {
      // The sideways step of 0.1 m makes each refresh yield a new destination; with a still target
      // a refresh could not be seen. At 30 m the expected frames are 1, 22 and 43.
      z.player.transform().setPosition({0.1f * static_cast<float>(f), 0, distance});
      z.w.frames(1, kFrame);
      if (glm::distance(z.agent.destination(), last) > 1e-4f) moves.push_back(f);
      last = z.agent.destination();
    }
    std::vector<int> expected;
    for (int f = 1; f <= 45; f += everyFrames) expected.push_back(f);
    EXPECT_EQ(moves, expected) << "target " << distance << " m away";
  }
}

}  // namespace
