// Rigid bodies: gravity, resting contact, forces by mode, explosions, kinematic and teleported
// bodies, compounds built from child colliders, small and fast bodies on thin ground.
#include <cmath>
#include <string_view>

#include "physics_fixture.h"

namespace phystest {
namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallsUnderGravityThenRestsOnABox) {
  floor();
  SceneObject& crate = make("Crate", {0, 5, 0});
  Rigidbody& rb = addBody(crate);
  crate.addComponent<BoxCollider>();

  frames(25);  // 0.5 s of free fall
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(crate.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);

  frames(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 0.05f);
  EXPECT_NEAR(crate.transform().position().x, 0, 1e-3f);
}

TEST_F(Bodies, GravityComesFromTheSceneAndCanBeTurnedOff) {
  SceneObject& a = make("A", {0, 0, 0});
  Rigidbody& pulled = addBody(a);
  a.addComponent<SphereCollider>();
  SceneObject& b = make("B", {5, 0, 0});
  Rigidbody& floating = addBody(b);
  floating.useGravity = false;
  b.addComponent<SphereCollider>();
  scene.settings.gravity = {2, 0, 0};
  frames(50);
  EXPECT_NEAR(pulled.velocity().x, 2, 1e-3f);
  EXPECT_NEAR(pulled.velocity().y, 0, 1e-5f);
  EXPECT_EQ(floating.velocity(), Vec3(0));
  EXPECT_EQ(b.transform().position(), Vec3(5, 0, 0));
}

TEST_F(Bodies, ForceModesScaleByMassAndTimeAsNamed) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one 0.02 s step, pushing 4 units on a mass of 2
  };
  for (const Case& c : {Case{ForceMode::Force, 4.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
                        Case{ForceMode::Impulse, 4.0f / 2}, Case{ForceMode::VelocityChange, 4.0f}}) {
    SceneObject& o = make("Ball", {0, 0, 0});
    Rigidbody& rb = addBody(o, 2);
    rb.useGravity = false;
    o.addComponent<SphereCollider>();
    rb.addForce({4, 0, 0}, c.mode);
    frames(1);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    scene.destroy(o);
    frames(1);
  }
}

TEST_F(Bodies, ExplosionFallsOffLinearlyAndStopsAtItsRadius) {
  struct Case {
    float distance;
    float expectedSpeed;  // force 10, radius 4, as a velocity change
  };
  const Case cases[] = {{1, 7.5f}, {3, 2.5f}, {3.9f, 0.25f}, {4.5f, 0}};
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) {
    SceneObject& o = make("Ball", {c.distance, 0, 0});
    Rigidbody& rb = addBody(o);
    rb.useGravity = false;
    o.addComponent<SphereCollider>().radius = 0.1f;
    bodies.push_back(&rb);
  }
  for (Rigidbody* rb : bodies) rb->addExplosionForce(10, {0, 0, 0}, 4, 0, ForceMode::VelocityChange);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const Vec3 v = bodies[i]->velocity();
    EXPECT_NEAR(v.x, cases[i].expectedSpeed, 1e-4f) << "at " << cases[i].distance;
    EXPECT_NEAR(v.y, 0, 1e-6f);
  }
  // An upwards modifier tilts the push upwards without changing its strength.
  Rigidbody& lifted = *bodies[0];
  lifted.setVelocity(Vec3(0));
  lifted.addExplosionForce(10, {0, 0, 0}, 4, 1, ForceMode::VelocityChange);
  EXPECT_NEAR(lifted.velocity().x, lifted.velocity().y, 1e-4f);
  EXPECT_NEAR(glm::length(lifted.velocity()), 7.5f, 1e-4f);
}

TEST_F(Bodies, DragSlowsByItsPerStepFactor) {
  SceneObject& o = make("Puck", {0, 0, 0});
  Rigidbody& rb = addBody(o);
  rb.useGravity = false;
  rb.drag = 2;
  o.addComponent<SphereCollider>();
  rb.setVelocity({10, 0, 0});
  frames(50);
  EXPECT_NEAR(rb.velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02f), 50), 1e-3f);
}

TEST_F(Bodies, KinematicBodiesIgnoreForcesAndPushDynamicOnes) {
  SceneObject& paddle = make("Paddle", {0, 0, 0});
  Rigidbody& kin = addBody(paddle);
  kin.isKinematic = true;
  paddle.addComponent<BoxCollider>();
  SceneObject& ball = make("Ball", {1.6f, 0, 0});
  Rigidbody& rb = addBody(ball);
  rb.useGravity = false;
  ball.addComponent<SphereCollider>();

  kin.addForce({100, 0, 0}, ForceMode::VelocityChange);
  frames(10);
  EXPECT_EQ(paddle.transform().position(), Vec3(0)) << "no gravity, no forces";
  for (int i = 1; i <= 20; ++i) {
    kin.movePosition({0.05f * static_cast<float>(i), 0, 0});
    frames(1);
  }
  EXPECT_NEAR(paddle.transform().position().x, 1.0f, 1e-5f);
  EXPECT_GT(ball.transform().position().x, 2.0f) << "pushed ahead of the paddle";
  EXPECT_GT(rb.velocity().x, 0.5f);
}

// Islands gather dynamic bodies only: a world without one skips them, and must be the same
// world once one joins and after it leaves.
TEST_F(Bodies, ADynamicBodyJoiningAWorldOfKinematicOnesFallsRestsAndSleeps) {
  floor();
  SceneObject& paddle = make("Paddle", {0, 0.5f, 0});
  Rigidbody& kin = addBody(paddle);
  kin.isKinematic = true;
  paddle.addComponent<BoxCollider>();
  frames(20);  // no dynamic body yet

  SceneObject& crate = make("Crate", {1.2f, 3, 0});
  Rigidbody& rb = addBody(crate);
  crate.addComponent<BoxCollider>();
  frames(20);
  EXPECT_LT(crate.transform().position().y, 3) << "falling";
  for (int i = 1; i <= 20; ++i) {
    kin.movePosition({0.05f * static_cast<float>(i), 0.5f, 0});
    frames(1);
  }
  EXPECT_GT(crate.transform().position().x, 1.5f) << "pushed by the paddle";
  frames(200);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(rb.isSleeping());

  scene.destroy(crate);
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    kin.movePosition({1 - 0.05f * static_cast<float>(i), 0.5f, 0});
    frames(1);
  }
  EXPECT_NEAR(paddle.transform().position().x, 0.5f, 1e-5f) << "still moved once the last dynamic body left";
}

TEST_F(Bodies, MovingTheTransformTeleportsADynamicBody) {
  floor();
  SceneObject& crate = make("Crate", {0, 0.5f, 0});
  Rigidbody& rb = addBody(crate);
  crate.addComponent<BoxCollider>();
  frames(150);  // asleep on the floor by now
  EXPECT_TRUE(rb.isSleeping());
  crate.transform().localPosition = {3, 4, 0};
  frames(1);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_NEAR(crate.transform().position().x, 3, 1e-4f);
  EXPECT_LT(crate.transform().position().y, 4);
  frames(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, ChildCollidersJoinTheBodyAndLeaveWithIt) {
  floor();
  // The body's only collider hangs one unit below it: it lands on that.
  SceneObject& crate = make("Crate", {0, 4, 0});
  Rigidbody& rb = addBody(crate);
  make("Foot", {0, -1, 0}, &crate).addComponent<BoxCollider>();
  frames(150);
  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.02f);
  EXPECT_NEAR(crate.transform().rotation().w, 1, 1e-3f);

  // Without the body the collider stays behind as a static one, still where it was.
  rb.setEnabled(false);
  frames(10);
  RayHit hit;
  ASSERT_TRUE(world().raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object->name, "Foot");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}

TEST_F(Bodies, AReparentedColliderMovesWithTheBodyOfItsNewPlaceAtOnce) {
  SceneObject& carrier = make("Carrier", {0, 0, 0});
  addBody(carrier).isKinematic = true;
  SceneObject& crate = make("Crate", {0, 0, 0}, &carrier);
  crate.addComponent<BoxCollider>();
  frames(1);
  RayHit hit;
  auto hitFromAbove = [&](float x) {
    hit = RayHit{};
    return world().raycast({x, 5, 0}, {0, -1, 0}, hit, 10);
  };

  crate.setParent(nullptr);  // keeps its world pose
  ASSERT_TRUE(hitFromAbove(0));
  EXPECT_EQ(hit.rigidbody, nullptr) << "released: static at once, before any step";
  carrier.transform().setPosition({50, 0, 0});
  frames(2);
  EXPECT_FALSE(hitFromAbove(50)) << "the body took nothing along";
  ASSERT_TRUE(hitFromAbove(0));
  EXPECT_EQ(hit.object, &crate);

  crate.setParent(&carrier);  // now 50 units behind the body
  ASSERT_TRUE(hitFromAbove(0));
  EXPECT_EQ(hit.rigidbody, carrier.getComponent<Rigidbody>());
  carrier.transform().setPosition({60, 0, 0});
  frames(2);
  EXPECT_FALSE(hitFromAbove(0));
  ASSERT_TRUE(hitFromAbove(10)) << "carried along";
  EXPECT_EQ(hit.object, &crate);
}

// A fast small body lands on thin ground, flat terrain and meshes alike instead of passing
// through between two steps: a 5 cm pebble falling from 8 m moves 25 cm a step as it lands.
TEST_F(Bodies, FastSmallBodiesLandOnThinGroundTerrainAndMeshes) {
  for (const char* kind : {"thin box", "terrain", "mesh"}) {
    SCOPED_TRACE(kind);
    Scene s{runtime};
    SceneObject& ground = s.createObject("Ground");
    if (kind == std::string_view("thin box")) {
      ground.transform().localPosition = {0, -0.01f, 0};
      ground.addComponent<BoxCollider>().size = {20, 0.02f, 20};
    } else if (kind == std::string_view("terrain")) {
      ground.transform().localPosition = {-10, 0, -10};
      auto& t = ground.addComponent<TerrainCollider>();
      t.width = t.length = 20;
      t.resolution = 2;
      t.heights = {0, 0, 0, 0};  // flat: its bounds have no thickness at all
    } else {
      auto& m = ground.addComponent<MeshCollider>();
      m.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
      m.triangles = {0, 2, 1, 0, 3, 2};
    }
    SceneObject& body = s.createObject("Pebble");
    body.transform().localPosition = {0, 8, 0};
    Rigidbody& rb = body.addComponent<Rigidbody>();
    body.addComponent<BoxCollider>().size = {0.05f, 0.05f, 0.05f};
    for (int i = 0; i < 150; ++i) s.frame(0.02f);
    const float y = body.transform().position().y;
    EXPECT_GT(y, 0) << "it sank into the ground or passed through";
    EXPECT_LT(y, 0.05f);
    // Contacts hold it (a big triangle lets it jitter a little), not the sweep alone, under
    // which it would still be falling ever faster.
    EXPECT_LT(glm::length(rb.velocity()), 0.5f);
  }
}

}  // namespace
}  // namespace phystest
