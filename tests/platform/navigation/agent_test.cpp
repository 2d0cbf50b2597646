// Agents in the crowd: paths round walls, the pending path, stopping, leaving and rejoining
// the crowd, speeds, facing, a character controller on the same object (gained and lost on the
// way too), and large crowds.
#include "platform/core/parallel.h"

#include <cmath>
#include <vector>

#include "nav_fixture.h"

namespace navtest {
namespace {

// A 2 x 3 x 10 wall across the straight line from (-5, 0, 0) to (5, 0, 0).
class AroundAWall : public NavTest {
 protected:
  AroundAWall() {
    floor();
    box("Wall", {0, 1.5f, 0}, {2, 3, 10});
  }
  const Vec3 start{-5, 0, 0}, goal{5, 0, 0};
};

TEST_F(AroundAWall, WalksAroundTheWallToItsDestination) {
  NavAgent& a = agent("Walker", start);
  ASSERT_TRUE(a.setDestination(goal));
  float widest = 0;
  for (float t = 0; t < 20 && levelDistance(a.transform().position(), goal) > 0.2f; t += kFrame) {
    frames(1);
    const Vec3 p = a.transform().position();
    widest = std::max(widest, std::abs(p.z));
    // Never through the wall, nor up against it.
    EXPECT_FALSE(std::abs(p.x) < 1.2f && std::abs(p.z) < 5.2f) << p.x << ", " << p.z;
  }
  EXPECT_LT(levelDistance(a.transform().position(), goal), 0.2f);
  EXPECT_GT(widest, 5) << "went round an end of the wall";
  EXPECT_NEAR(a.transform().position().y, 0, 0.01f) << "on the floor";
  EXPECT_LT(a.remainingDistance(), 0.2f);
}

TEST_F(AroundAWall, ThePathIsPendingUntilTheNextUpdate) {
  NavAgent& a = agent("Walker", start);
  EXPECT_FALSE(a.pathPending());
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0);

  ASSERT_TRUE(a.setDestination(goal + Vec3(0, 0.5f, 0.1f)));
  EXPECT_TRUE(a.pathPending());
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), INFINITY) << "unknown while pending";
  EXPECT_NEAR(a.destination().y, 0, 0.01f) << "snapped down onto the mesh";
  EXPECT_NEAR(a.destination().z, 0.1f, 1e-3f);

  frames(1);
  EXPECT_FALSE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  // Round an end of the wall: longer than the 10 m straight line.
  EXPECT_GT(a.remainingDistance(), 14);
  EXPECT_LT(a.remainingDistance(), 17);
  EXPECT_GT(glm::length(a.velocity()), 0);

  a.resetPath();
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.remainingDistance(), 0);
}

TEST_F(AroundAWall, StoppedAgentsHaltAtOnceAndKeepTheirPath) {
  NavAgent& a = agent("Walker", start);
  ASSERT_TRUE(a.setDestination(goal));
  frames(20);
  ASSERT_GT(glm::length(a.velocity()), 1);

  a.isStopped = true;
  frames(1);
  const Vec3 held = a.transform().position();
  EXPECT_EQ(glm::length(a.velocity()), 0);
  frames(20);
  EXPECT_LT(glm::distance(a.transform().position(), held), 1e-3f);
  EXPECT_TRUE(a.hasPath());

  a.isStopped = false;
  EXPECT_TRUE(walkUntilNear(a, goal, 0.2f));
}

TEST_F(AroundAWall, LeavesTheCrowdWhenDisabledOrInactiveAndResumesWhenBack) {
  struct Way {
    const char* name;
    void (*turn)(NavAgent&, bool on);
  };
  const Way ways[] = {{"disabled", [](NavAgent& a, bool on) { a.setEnabled(on); }},
                      {"inactive", [](NavAgent& a, bool on) { a.object().setActive(on); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    NavAgent& a = agent(way.name, start);
    NavAgent& other = agent("Other", {-5, 0, 3});
    ASSERT_TRUE(a.setDestination(goal));
    frames(10);
    way.turn(a, false);
    const Vec3 left = a.transform().position();
    EXPECT_EQ(glm::length(a.velocity()), 0);
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.setDestination(goal)) << "not on a mesh while out of the crowd";
    // Another agent walks through where it stood: nothing there to avoid.
    ASSERT_TRUE(other.setDestination(left));
    frames(40);
    EXPECT_LT(levelDistance(other.transform().position(), left), 0.3f);
    EXPECT_EQ(a.transform().position(), left);

    other.object().setActive(false);
    way.turn(a, true);
    EXPECT_TRUE(a.pathPending()) << "on its way again";
    EXPECT_TRUE(walkUntilNear(a, goal, 0.2f));
    a.object().setActive(false);
  }
}

TEST_F(AroundAWall, SpeedChangesTakeEffectAtTheNextUpdate) {
  NavAgent& a = agent("Walker", {-15, 0, -8});
  a.acceleration = 100;
  ASSERT_TRUE(a.setDestination({15, 0, -8}));
  for (const float speed : {2.0f, 4.0f, 1.0f}) {
    a.speed = speed;
    frames(4);
    EXPECT_NEAR(glm::length(a.velocity()), speed, 0.05f) << speed;
  }
  a.speed = 0;
  frames(1);
  EXPECT_EQ(glm::length(a.velocity()), 0) << "a speed of 0 halts at once";
}

TEST_F(AroundAWall, StopsShortOfTheDestinationByTheStoppingDistance) {
  NavAgent& a = agent("Walker", {-15, 0, -8});
  a.stoppingDistance = 2;
  ASSERT_TRUE(a.setDestination({-5, 0, -8}));
  frames(200);
  const float left = levelDistance(a.transform().position(), {-5, 0, -8});
  EXPECT_LE(left, 2.0f);
  EXPECT_GT(left, 1.5f);
  EXPECT_EQ(glm::length(a.velocity()), 0);
}

TEST_F(AroundAWall, TurnsTowardItsVelocityAtItsAngularSpeed) {
  NavAgent& a = agent("Walker", {-15, 0, -8});
  a.transform().setEulerAngles({0, 180, 0});  // facing -Z; it goes along +X
  a.angularSpeed = 90;
  ASSERT_TRUE(a.setDestination({15, 0, -8}));
  auto heading = [&] {
    const Vec3 f = a.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  };
  frames(11);
  EXPECT_NEAR(heading(), 180 - 11 * 4.5f, 0.1f) << "4.5 degrees a frame";
  frames(20);
  EXPECT_NEAR(heading(), 90, 0.5f);
  EXPECT_NEAR(a.transform().forward().y, 0, 1e-6f) << "level turns only";
}

TEST_F(AroundAWall, FollowsItsObjectWhenGameCodeMovesIt) {
  NavAgent& a = agent("Walker", start);
  ASSERT_TRUE(a.setDestination(goal));
  frames(2);
  // Across the wall at once: the agent stands anew there and finds its way from it.
  a.transform().setPosition({3, 0, 2});
  frames(1);
  EXPECT_LT(a.remainingDistance(), 3);
  EXPECT_TRUE(walkUntilNear(a, goal, 0.2f, 5));

  ASSERT_TRUE(a.warp({-10, 0.5f, -10}));
  EXPECT_LT(glm::distance(a.transform().position(), {-10, 0, -10}), 0.01f);
  EXPECT_FALSE(a.hasPath());
  frames(5);
  EXPECT_LT(levelDistance(a.transform().position(), {-10, 0, -10}), 1e-3f) << "a warp drops the path";
  EXPECT_FALSE(a.warp({100, 0, 100})) << "off the mesh";
}

TEST_F(AroundAWall, AnAgentWithACharacterControllerStaysOnTheFloor) {
  SceneObject& bot = scene.createObject("Bot");
  bot.transform().localPosition = start + Vec3(0, 0.3f, 0);  // dropped in a little above the floor
  auto& cc = bot.addComponent<CharacterController>();
  cc.center = {0, 1, 0};
  NavAgent& a = bot.addComponent<NavAgent>();
  ASSERT_TRUE(a.setDestination(goal));
  bool grounded = true;
  float widest = 0;
  for (float t = 0; t < 20 && levelDistance(bot.transform().position(), goal) > 0.3f; t += kFrame) {
    frames(1);
    if (t > 0.2f) grounded = grounded && cc.isGrounded();
    widest = std::max(widest, std::abs(bot.transform().position().z));
  }
  EXPECT_TRUE(grounded);
  EXPECT_LT(levelDistance(bot.transform().position(), goal), 0.3f);
  EXPECT_GT(widest, 5) << "round the wall";
  EXPECT_NEAR(bot.transform().position().y, cc.skinWidth, 0.02f) << "resting on the floor";
}

TEST_F(AroundAWall, AControllerStoppedByABodyHoldsTheAgentBack) {
  box("Crate", {0, 0.5f, -8}, {1, 1, 1}).object().addComponent<Rigidbody>().isKinematic = true;
  SceneObject& bot = scene.createObject("Bot");
  bot.transform().localPosition = {-5, 0.08f, -8};
  bot.addComponent<CharacterController>().center = {0, 1, 0};
  NavAgent& a = bot.addComponent<NavAgent>();
  a.radius = 0.1f;
  ASSERT_TRUE(a.setDestination({5, 0, -8}));
  frames(100);
  // The crate is no static geometry, so the path runs through it; the controller cannot.
  EXPECT_LT(bot.transform().position().x, -0.9f);
  EXPECT_NEAR(a.remainingDistance(), levelDistance(bot.transform().position(), {5, 0, -8}), 0.3f)
      << "the agent waits where its object is";
}

TEST_F(AroundAWall, FollowsItsObjectGainingOrLosingAControllerFromTheNextFrame) {
  // A kinematic crate on the way is no static geometry: only a controller is held back by it.
  box("Crate", {0, 0.5f, -8}, {1, 1, 1}).object().addComponent<Rigidbody>().isKinematic = true;
  SceneObject& bot = scene.createObject("Bot");
  bot.transform().localPosition = {-5, 0, -8};
  NavAgent& a = bot.addComponent<NavAgent>();
  a.radius = 0.1f;
  ASSERT_TRUE(a.setDestination({5, 0, -8}));
  frames(2);

  auto& cc = bot.addComponent<CharacterController>();
  cc.center = {0, 1, 0};
  frames(1);
  EXPECT_TRUE(cc.isGrounded()) << "moved through the controller";
  frames(100);
  EXPECT_LT(bot.transform().position().x, -0.9f) << "held back by the crate";

  const float skin = cc.skinWidth;
  scene.destroy(cc);
  frames(2);  // the controller is gone at the end of the first
  EXPECT_LT(bot.transform().position().y, skin / 4) << "put at the agent's point, not a skin above it";
  EXPECT_TRUE(walkUntilNear(a, {5, 0, -8}, 0.3f, 10)) << "through the crate";
}

// A floor of `size` metres with a 2 x 3 x 20 wall across its middle, and agents at `starts`
// sent to `goals` (the first `earlyJoiners` join before the mesh is built, the rest after);
// where they are after `frames` frames.
std::vector<Vec3> run(float size, const std::vector<Vec3>& starts, const std::vector<Vec3>& goals, size_t earlyJoiners,
                      int frames) {
  Runtime runtime;
  Scene scene(runtime);
  auto add = [&](Vec3 at, auto component) {
    SceneObject& o = scene.createObject("o");
    o.transform().localPosition = at;
    return &o.addComponent<decltype(component)>();
  };
  add(Vec3(0, -0.5f, 0), BoxCollider())->size = {size, 1, size};
  add(Vec3(0, 1.5f, 0), BoxCollider())->size = {2, 3, 20};
  std::vector<NavAgent*> agents;
  for (size_t i = 0; i < starts.size(); ++i) {
    if (i == earlyJoiners) scene.system<NavCrowd>().mesh();
    agents.push_back(add(starts[i], NavAgent()));
  }
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination(goals[i]);
  for (int f = 0; f < frames; ++f) scene.frame(kFrame);
  std::vector<Vec3> at;
  for (NavAgent* a : agents) at.push_back(a->transform().position());
  return at;
}

// Three hundred and twenty agents crossing the floor round both ends of the wall and past each
// other: enough for every step of the crowd to be shared among threads.
std::vector<Vec3> crossing() {
  std::vector<Vec3> starts, goals;
  for (int i = 0; i < 320; ++i) {
    const float row = -15 + static_cast<float>(i / 16) * 1.5f;
    starts.push_back({-28 + static_cast<float>(i % 16) * 1.5f, 0, row});
    goals.push_back({5 + static_cast<float>(i % 16), 0, row});
  }
  return run(60, starts, goals, 160, 900);
}

// Two thousand one hundred agents packed in pairs on the same spot, all sent to one point:
// enough for the passes that push overlapping agents apart to be shared too.
std::vector<Vec3> throng() {
  std::vector<Vec3> starts;
  for (int i = 0; i < 2100; ++i)
    starts.push_back({-20 + static_cast<float>(i / 2 % 42) * 0.6f, 0, -30 + static_cast<float>(i / 84) * 0.6f});
  return run(80, starts, std::vector<Vec3>(starts.size(), Vec3(20, 0, 0)), 1050, 20);
}

TEST_F(NavTest, TheSameSceneRunsTheSameWayOnOneThreadOrMany) {
  const std::vector<Vec3> crossed = crossing();
  for (size_t i = 0; i < crossed.size(); ++i) EXPECT_GT(crossed[i].x, 3) << "agent " << i << " crossed";
  const std::vector<Vec3> thronged = throng();
  EXPECT_EQ(crossing(), crossed);
  EXPECT_EQ(throng(), thronged);
  const engine::WorkerLimit oneThread(1);
  EXPECT_EQ(crossing(), crossed);
  EXPECT_EQ(throng(), thronged);
}

}  // namespace
}  // namespace navtest
