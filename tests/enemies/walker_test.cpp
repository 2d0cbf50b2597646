// The walkers: `enemy` walks its agent toward the player once a second and stands within
// MinDist; `kxp` drives straight at the player every frame.
#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "enemies/enemy.h"
#include "enemies/kxp.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/physics.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// ---- enemy ----

// A bot standing on a floor with its agent and body, its health on an object of its own, and
// "remy" (the player) `distance` ahead along +Z. The first tick runs in the first frame.
struct Bot {
  explicit Bot(float distance) {
    auto& floor = w.object("Floor").addComponent<BoxCollider>();
    // The slab is 1 thick and centred at y = -0.5, so its top is at y = 0, and it reaches 45 from
    // the origin along x and z.
    floor.size = {90, 1, 90};
    floor.transform().localPosition = {0, -0.5f, 0};
    bot.transform().localPosition = {0, 0.08f, 0};  // feet a skin width above the floor
    bot.addComponent<CharacterController>().center = {0, 1, 0};
    states.states = {{"Idle", 1, true}, {"runfr", 1, true}};
    states.defaultState = "Idle";
    body.controller = &states;
    remy.transform().localPosition = {0, 0.08f, distance};
    walker.Player = &remy;
    walker.bot = &body.object();
    walker.enem = &health.object();
  }
  // Ten frames: the next tick, and the walking that follows it.
  void second() { w.run(1); }
  // The player `distance` from the bot along the bot-to-player line.
  void playerAt(float distance) {
    Vec3 from = bot.transform().position(), to = remy.transform().position();
    // Measured level, so the player keeps its height. The two must not share the same x and z,
    // since a zero vector can't be normalized.
    const Vec3 along = glm::normalize(Vec3(to.x - from.x, 0, to.z - from.z));
    remy.transform().localPosition = Vec3(from.x, to.y, from.z) + along * distance;
  }
  Vec3 facing() const { return bot.transform().forward(); }

  // Members are built in this order before the constructor body runs: the world first, the agent
  // and the animator before the walker. No frame runs until a test asks for one, so the references
  // set in the body are in place at the first tick.
  gametest::GameWorld w;
  SceneObject& bot = w.object("bot");
  NavAgent& agent = bot.addComponent<NavAgent>();
  AnimatorController& states = w.scene().addAsset<AnimatorController>("states");
  Animator& body = w.object("body", &bot).addComponent<Animator>();
  isledrop::HealthManager& health = w.object("health").addComponent<isledrop::HealthManager>();
  SceneObject& remy = w.object("remy");
  isledrop::enemy& walker = bot.addComponent<isledrop::enemy>();
};

TEST(enemy, WalksBeyondMinDistStandsWithinItAndWalksAgainWhenThePlayerBacksOff) {
  Bot t(31);
  t.w.frames(1);
  EXPECT_TRUE(t.agent.enabled());
  EXPECT_TRUE(t.agent.hasPath() || t.agent.pathPending());
  EXPECT_NEAR(glm::distance(t.agent.destination(), t.remy.transform().position()), 0, 0.25f);
  EXPECT_EQ(t.body.currentState(), "runfr");
  EXPECT_TRUE(t.walker.shouldrun);
  EXPECT_FALSE(t.walker.attacking);
  const Vec3 start = t.bot.transform().position();
  // Put back to Idle by hand, so that "runfr" a second later can only come from the next tick.
  t.body.play("Idle");
  t.second();
  EXPECT_GT(t.bot.transform().position().z - start.z, 1) << "walking toward the player";
  EXPECT_EQ(t.body.currentState(), "runfr") << "played again by the next tick";

  // Measured from where the bot has walked to, not from its start. 29 is within MinDist, as 31 was
  // beyond it.
  t.playerAt(29);
  t.second();
  EXPECT_FALSE(t.agent.enabled());
  EXPECT_TRUE(t.walker.attacking);
  const Vec3 stood = t.bot.transform().position();
  t.second();
  EXPECT_LT(glm::distance(t.bot.transform().position(), stood), 1e-3f) << "standing";
  EXPECT_FALSE(t.agent.enabled());
  EXPECT_NEAR(t.facing().z, 1, 1e-3f) << "facing the player";

  // Walking resumes over two ticks: the first clears attacking and leaves the agent off, the
  // second enables it and sets the destination. One more second then lets the movement show.
  t.playerAt(35);
  t.second();
  EXPECT_FALSE(t.walker.attacking);
  EXPECT_FALSE(t.agent.enabled()) << "this tick only stops standing";
  t.second();
  EXPECT_TRUE(t.agent.enabled()) << "the next one walks";
  EXPECT_NEAR(glm::distance(t.agent.destination(), t.remy.transform().position()), 0, 0.25f)
      << "to where the player is now";
  t.second();
  EXPECT_GT(glm::distance(t.bot.transform().position(), stood), 1);
}

TEST(enemy, FacesThePlayerLevelWithinLookDistAndStraightBeyondIt) {
  struct Case {
    float distance;
    bool level;
  };
  // Both distances are within MinDist, so the bot stands and its facing is all that differs. 4 is
  // within LookDist and 20 beyond it.
  for (const Case c : {Case{4, true}, Case{20, false}}) {
    SCOPED_TRACE(c.distance);
    Bot t(c.distance);
    // Without the height the two kinds of facing would be the same. At 4 the level one runs along
    // (2, 0, 4); at 20 the straight one runs along (2, 1.5, 20), tilted up.
    t.remy.transform().localPosition += Vec3(2, 1.5f, 0);  // off to the side and above
    t.w.frames(1);
    ASSERT_TRUE(t.walker.attacking);
    const Vec3 toPlayer = t.remy.transform().position() - t.bot.transform().position();
    const Vec3 expected = glm::normalize(c.level ? Vec3(toPlayer.x, 0, toPlayer.z) : toPlayer);
    EXPECT_NEAR(glm::distance(t.facing(), expected), 0, 1e-4f);
  }
}

TEST(enemy, ADeadBotNeitherWalksNorTurnsButKeepsFalling) {
  Bot t(40);
  // Off at 45 degrees from the bot's facing, so a turn toward the player would show against
  // kForward.
  t.remy.transform().localPosition = {20, 0.08f, 20};
  t.bot.transform().localPosition.y = 20;
  t.health.health = 0;
  t.w.frames(1);
  t.second();
  EXPECT_FALSE(t.agent.pathPending() || t.agent.hasPath());
  EXPECT_EQ(t.body.currentState(), "Idle");
  EXPECT_NEAR(glm::distance(t.facing(), kForward), 0, 1e-5f);
  EXPECT_LT(t.bot.transform().position().y, 20);
}

// Gravity steps once a tick with that frame's time: 30 × 0.1 s of speed a second.
TEST(enemy, FallsSlowlyOnceASecondUntilItLands) {
  Bot t(10);
  t.bot.transform().localPosition.y = 20;
  t.w.frames(1);
  // The speed grows first and then moves the bot: the first tick gives -3 and a drop of 3 × 0.1 =
  // 0.3, the second -6 and a drop of 0.6, which makes 0.9 in all.
  EXPECT_FLOAT_EQ(t.walker.mVelocity.y, -3);
  EXPECT_NEAR(t.bot.transform().position().y, 20 - 0.3f, 1e-4f);
  t.second();
  EXPECT_FLOAT_EQ(t.walker.mVelocity.y, -6);
  EXPECT_NEAR(t.bot.transform().position().y, 20 - 0.9f, 1e-4f);

  // The next tick would drop the bot by 0.9, but the floor is 0.2 below. The controller stops it a
  // skin width above the floor and the speed is cleared, so a later fall starts from rest.
  t.bot.transform().localPosition.y = 0.2f;
  t.second();
  EXPECT_FLOAT_EQ(t.walker.mVelocity.y, 0) << "landed";
  EXPECT_NEAR(t.bot.transform().position().y, 0.08f, 0.02f);

  t.walker.gravity = false;  // a helicopter until its death
  t.bot.transform().localPosition.y = 5;
  t.second();
  EXPECT_FLOAT_EQ(t.bot.transform().position().y, 5);
}

TEST(enemy, AMissingReferenceEndsTheTickWhereItIsNeededAndTheNextStillComes) {
  struct Case {
    const char* name;
    void (*remove)(Bot&);
    bool agentGivenAWay;  // the chase got as far as the agent
  };
  const Case cases[] = {
      {"no health object", [](Bot& t) { t.walker.enem = nullptr; }, false},
      {"no health on it", [](Bot& t) { t.walker.enem = &t.remy; }, false},
      {"no player", [](Bot& t) { t.walker.Player = nullptr; }, false},
      {"no agent", [](Bot& t) { t.w.scene().destroy(t.agent); }, false},
      {"no body", [](Bot& t) { t.walker.bot = nullptr; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bot t(10);
    t.walker.setEnabled(false);  // not started until what is missing has gone
    c.remove(t);
    t.w.frames(1);
    t.walker.setEnabled(true);
    t.w.frames(1);
    // A second tick follows the one that ended early. The repeating call "hos" has to survive
    // both, or the bot would stay idle even once the reference was set.
    t.second();
    EXPECT_FALSE(t.walker.attacking) << "never stood";
    EXPECT_FALSE(t.walker.ITP);
    // Gravity comes after the chase within the tick, so an early end leaves the fall speed at 0.
    EXPECT_EQ(t.walker.mVelocity.y, 0) << "no gravity step";
    EXPECT_TRUE(t.walker.isInvoking(Name("hos")));
    if (c.agentGivenAWay) {
      // Even at 10, within MinDist, the tick first enables the agent and gives it a path, and only
      // then needs the body's animator.
      EXPECT_TRUE(t.agent.enabled() && (t.agent.pathPending() || t.agent.hasPath()));
    }
  }
}

// ---- kxp ----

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
  // A frame moves it 1 + 6 / 60 = 1.1, so 60 frames give 66. The fixed unit makes the pace depend
  // on the frame rate.
  t.w.frames(60, 1.0f / 60);
  EXPECT_NEAR(t.z(), 60 + 6, 1e-3f) << "one second at 60 frames per second";
  EXPECT_EQ(t.body.currentState(), "runw");
  t.w.frames(30, 1.0f / 60);
  const float stopped = t.z();
  // It stands once the player is 30 away, so it stops on the first step that reaches z = 70: 66 +
  // 4 × 1.1 = 70.4. The upper bound is 70 plus one step.
  EXPECT_GE(stopped, 70 - 1e-3f);
  EXPECT_LT(stopped, 71.1f);
  t.w.frames(30, 1.0f / 60);
  EXPECT_FLOAT_EQ(t.z(), stopped) << "within MinDist it stands";

  // 30 to the side at the same z, so the direction to the player is +x, a yaw of 90 degrees.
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
