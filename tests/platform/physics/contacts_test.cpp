// Contacts: trigger enter and exit, collision enter, who hears about them and in what order,
// ignored pairs, and runs that repeat bit for bit.
#include <algorithm>
#include <cstring>

#include "physics_fixture.h"

namespace phystest {
namespace {

class Contacts : public PhysicsTest {
 protected:
  size_t count(const std::string& line) {
    return static_cast<size_t>(std::count(journal().begin(), journal().end(), line));
  }
  size_t indexOf(const std::string& line) {
    return static_cast<size_t>(std::find(journal().begin(), journal().end(), line) - journal().begin());
  }
};

TEST_F(Contacts, FallingBodyEntersAndLeavesATriggerOnce) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 1, 4}, true);
  zone.object().addComponent<ContactLog>();
  SceneObject& ball = make("Ball", {0, 3, 0});
  addBody(ball);
  ball.addComponent<SphereCollider>().radius = 0.25f;
  ball.addComponent<ContactLog>();

  frames(55);  // 1.1 s: about 5.9 m down, well below the zone
  ASSERT_LT(ball.transform().position().y, -1.0f) << "triggers never stop a body";
  const std::vector<std::string> expected{"Zone triggerEnter Ball", "Ball triggerEnter Zone", "Zone triggerExit Ball",
                                          "Ball triggerExit Zone"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(Contacts, ControllerWalkingThroughATriggerEntersAndLeaves) {
  floor();
  auto& zone = box("Zone", {3, 1, 0}, {1, 2, 4}, true);
  zone.object().addComponent<ContactLog>();
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  cc.object().addComponent<ContactLog>();

  walk(cc, {0.1f, -0.05f, 0}, 25);  // front of the capsule reaches x = 3
  EXPECT_EQ(count("Zone triggerEnter Player"), 1u);
  EXPECT_EQ(count("Player triggerEnter Zone"), 1u);
  EXPECT_EQ(count("Zone triggerExit Player"), 0u);
  walk(cc, {0.1f, -0.05f, 0}, 40);
  EXPECT_GT(cc.transform().position().x, 5.0f) << "triggers never stop a controller";
  EXPECT_EQ(count("Zone triggerExit Player"), 1u);
  EXPECT_EQ(count("Player triggerExit Zone"), 1u);
  EXPECT_EQ(journal().size(), 4u);
}

TEST_F(Contacts, LandingBodyAndGroundEachHearCollisionEnterOnce) {
  BoxCollider& ground = floor();
  ground.object().tag = "Ground";
  auto& groundLog = ground.object().addComponent<ContactLog>();
  // The collider sits on a child: the body's object hears about it as well.
  SceneObject& crate = make("Crate", {0, 2.5f, 0});
  crate.tag = "Crate";
  addBody(crate);
  auto& crateLog = crate.addComponent<ContactLog>();
  SceneObject& hull = make("Hull", {0, 0, 0}, &crate);
  auto& hullCollider = hull.addComponent<BoxCollider>();
  auto& hullLog = hull.addComponent<ContactLog>();

  frames(150);
  EXPECT_EQ(count("Floor collisionEnter Hull"), 1u);
  EXPECT_EQ(count("Hull collisionEnter Floor"), 1u);
  EXPECT_EQ(count("Crate collisionEnter Floor"), 1u);
  ASSERT_EQ(crateLog.collisions.size(), 1u);
  ASSERT_EQ(hullLog.collisions.size(), 1u);
  ASSERT_EQ(groundLog.collisions.size(), 1u);

  const Collision& onCrate = crateLog.collisions[0];
  EXPECT_EQ(onCrate.collider, &ground);
  EXPECT_EQ(onCrate.tag(), "Ground");
  EXPECT_EQ(onCrate.thisCollider, &hullCollider);
  EXPECT_GT(onCrate.normal.y, 0.99f) << "points from the ground towards the crate";
  EXPECT_NEAR(onCrate.point.y, 0, 0.05f);
  // Two metres of fall: about 6.3 m/s, the ground rising towards the crate.
  EXPECT_NEAR(onCrate.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.3f);

  const Collision& onGround = groundLog.collisions[0];
  EXPECT_EQ(onGround.collider, &hullCollider);
  EXPECT_EQ(onGround.rigidbody, crate.getComponent<Rigidbody>());
  EXPECT_EQ(onGround.tag(), "Untagged") << "the hull's own tag";
  EXPECT_LT(onGround.normal.y, -0.99f);
  EXPECT_NEAR(onGround.relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-5f);
}

TEST_F(Contacts, IgnoredPairsPassThroughUntilRestored) {
  BoxCollider& ground = floor();
  ground.object().addComponent<ContactLog>();
  SceneObject& ball = make("Ball", {0, 0.6f, 0});
  addBody(ball);
  auto& ballCollider = ball.addComponent<SphereCollider>();
  box("Wall", {3, 1, 0}, {1, 4, 20});
  CharacterController& cc = controller("Player", {0, 0.08f, 5});
  auto& wall = *scene.find("Wall")->getComponent<BoxCollider>();

  world().ignoreCollision(ballCollider, ground);
  world().ignoreCollision(cc, wall);
  EXPECT_TRUE(world().isIgnoring(ground, ballCollider));
  frames(30);
  EXPECT_LT(ball.transform().position().y, -0.5f) << "fell through the ground";
  walk(cc, {0.2f, -0.05f, 0}, 25);
  EXPECT_GT(cc.transform().position().x, 4.0f) << "walked through the wall";
  EXPECT_TRUE(journal().empty());

  // Restored, both meet again.
  ball.transform().localPosition = {0, 3, 0};
  ball.getComponent<Rigidbody>()->setVelocity(Vec3(0));
  world().ignoreCollision(ballCollider, ground, false);
  world().ignoreCollision(cc, wall, false);
  frames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(count("Floor collisionEnter Ball"), 1u);
  walk(cc, {-0.2f, -0.05f, 0}, 25);
  EXPECT_NEAR(cc.transform().position().x, 3.5f + 0.5f + cc.skinWidth, 0.01f);
}

// A fast body that the sweep puts back against a walking controller touches it in that step:
// by the next, the controller's own move has slid clear of the body. A rocket at a player
// walking at 5 m/s, 60 frames a second.
TEST_F(Contacts, AFastBodyHitsAControllerWalkingIntoIt) {
  CharacterController& cc = controller("Player", {0, 0, 2});
  SceneObject& rocket = make("Rocket", {0, 0, 0});
  const Vec3 heading = glm::normalize(Vec3(-0.25f, 0.18f, -0.74f));
  rocket.transform().localPosition = Vec3(0.1f, 1.2f, 2.5f) - heading * 10.0f;
  addBody(rocket).useGravity = false;
  rocket.addComponent<SphereCollider>().radius = 0.1f;
  rocket.addComponent<ContactLog>();
  scene.frame(1.0f / 60);
  rocket.getComponent<Rigidbody>()->setVelocity(heading * 40.0f);
  for (int i = 0; i < 30; ++i) {
    cc.move({0, 0, 5.0f / 60});
    scene.frame(1.0f / 60);
  }
  EXPECT_EQ(count("Rocket collisionEnter Player"), 1u);
}

TEST_F(Contacts, AColliderLeavingTheWorldGetsNoExitAndReentersWhenBack) {
  auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone.object().addComponent<ContactLog>();
  SceneObject& ball = make("Ball", {0, 0, 0});
  addBody(ball).useGravity = false;
  auto& ballCollider = ball.addComponent<SphereCollider>();
  frames(2);
  EXPECT_EQ(journal(), std::vector<std::string>{"Zone triggerEnter Ball"});

  ballCollider.setEnabled(false);
  frames(2);
  EXPECT_EQ(journal().size(), 1u) << "disabled: no exit";
  ballCollider.setEnabled(true);
  frames(2);
  EXPECT_EQ(count("Zone triggerEnter Ball"), 2u);
  scene.destroy(ball);
  frames(3);
  EXPECT_EQ(journal().size(), 2u) << "destroyed: no exit";
}

TEST_F(Contacts, StaticCollidersMovedByCodeTouchTriggers) {
  auto& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone.object().addComponent<ContactLog>();
  BoxCollider& door = box("Door", {5, 0, 0}, {1, 1, 1});
  frames(2);
  EXPECT_TRUE(journal().empty());
  door.object().transform().localPosition = {0.5f, 0, 0};
  frames(1);
  EXPECT_EQ(journal(), std::vector<std::string>{"Zone triggerEnter Door"});
  door.object().transform().localPosition = {5, 0, 0};
  frames(1);
  EXPECT_EQ(count("Zone triggerExit Door"), 1u);
}

TEST_F(Contacts, CollidersMovedByCodeMeetSleepingBodiesAndStillTriggers) {
  // A collider moved by code does not look for partners as it goes (nothing but bodies and
  // triggers can touch it): the sleeping body and the trigger it reaches have to find it.
  floor();
  SceneObject& crate = make("Crate", {3, 0.5f, 0});
  Rigidbody& rb = addBody(crate);
  crate.addComponent<BoxCollider>();
  crate.addComponent<ContactLog>();
  box("Zone", {0, 0.5f, 4}, {1, 1, 1}, true).object().addComponent<ContactLog>();
  Transform& pusher = box("Pusher", {0, 0.5f, 0}, {1, 1, 1}).transform();
  Transform& walker = box("Walker", {-3, 0.5f, 4}, {1, 1, 1}).transform();
  frames(150);
  ASSERT_TRUE(rb.isSleeping());
  for (int i = 0; i < 30; ++i) {
    pusher.localPosition.x += 0.1f;  // meets the crate after 20 steps
    walker.localPosition.x += 0.1f;  // in the zone after 20 steps, out after 40
    frames(1);
  }
  EXPECT_EQ(count("Crate collisionEnter Pusher"), 1u);
  EXPECT_GT(crate.transform().position().x, 3.5f) << "pushed along";
  EXPECT_EQ(count("Zone triggerEnter Walker"), 1u);
  for (int i = 0; i < 20; ++i) {
    walker.localPosition.x += 0.1f;
    frames(1);
  }
  EXPECT_EQ(count("Zone triggerExit Walker"), 1u);
}

TEST_F(Contacts, ACollidersExitFromATriggerComesOnceTheirShapesPart) {
  // Straight through, along the face it came in by: Bullet keeps a pair's old contact point
  // until it lies apart along its old normal, which a collider going on through never does.
  box("Zone", {0, 0.5f, 0}, {1, 1, 1}, true).object().addComponent<ContactLog>();
  Transform& walker = box("Walker", {-3, 0.5f, 0}, {1, 1, 1}).transform();
  frames(2);
  while (walker.localPosition.x < 1.05f) {  // the shapes part past x = 1
    walker.localPosition.x += 0.1f;
    frames(1);
  }
  EXPECT_EQ(count("Zone triggerEnter Walker"), 1u);
  EXPECT_EQ(count("Zone triggerExit Walker"), 1u) << "out by " << walker.localPosition.x - 1 << " m";
}

TEST_F(Contacts, SimultaneousContactsArriveInJoinOrder) {
  // Three balls reach the zone in the same step; the log follows the order they joined.
  auto& zone = box("Zone", {0, 0, 0}, {20, 1, 2}, true);
  zone.object().addComponent<ContactLog>();
  for (const char* name : {"C", "A", "B"}) {
    const float x = name[0] == 'A' ? -4.0f : name[0] == 'B' ? 0.0f : 4.0f;
    SceneObject& ball = make(name, {x, 2, 0});
    addBody(ball);
    ball.addComponent<SphereCollider>().radius = 0.25f;
  }
  frames(30);
  const std::vector<std::string> enters(journal().begin(), journal().begin() + 3);
  EXPECT_EQ(enters, (std::vector<std::string>{"Zone triggerEnter C", "Zone triggerEnter A", "Zone triggerEnter B"}));
}

// A busy little scene: bodies tumbling onto boxes and each other, a controller walking
// through them. Two runs must agree to the last bit.
std::vector<float> simulate(std::vector<std::string>& log) {
  Runtime runtime;
  Scene scene(runtime);
  ContactLog::journal().clear();
  auto& ground = scene.createObject("Floor").addComponent<BoxCollider>();
  ground.transform().localPosition = {0, -0.5f, 0};
  ground.size = {30, 1, 30};
  ground.object().addComponent<ContactLog>();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = scene.createObject("Body" + std::to_string(i));
    o.transform().localPosition = {static_cast<float>(i % 4) * 0.7f, 1.0f + static_cast<float>(i) * 0.8f,
                                   static_cast<float>(i / 4) * 0.6f};
    o.transform().setEulerAngles({static_cast<float>(i) * 17.0f, static_cast<float>(i) * 31.0f, 0});
    bodies.push_back(&o.addComponent<Rigidbody>());
    if (i % 2)
      o.addComponent<BoxCollider>().size = {0.6f, 0.4f, 0.8f};
    else
      o.addComponent<SphereCollider>().radius = 0.3f;
    o.addComponent<ContactLog>();
  }
  auto& cc = scene.createObject("Player").addComponent<CharacterController>();
  cc.transform().localPosition = {-3, 1.1f, 0.5f};
  for (int frame = 0; frame < 150; ++frame) {
    scene.frame(0.02f);
    cc.move({0.06f, -0.1f, 0});
    if (frame == 40) bodies[3]->addExplosionForce(30, {1, 0, 0.5f}, 5, 1, ForceMode::Impulse);
  }
  std::vector<float> state;
  for (Rigidbody* rb : bodies) {
    const Vec3 p = rb->transform().position();
    const Quat q = rb->transform().rotation();
    state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  const Vec3 p = cc.transform().position();
  state.insert(state.end(), {p.x, p.y, p.z});
  log = ContactLog::journal();
  return state;
}

TEST_F(Contacts, RunsRepeatBitForBit) {
  std::vector<std::string> firstLog, secondLog;
  const std::vector<float> first = simulate(firstLog);
  const std::vector<float> second = simulate(secondLog);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_EQ(firstLog, secondLog);
  EXPECT_GT(firstLog.size(), 12u);
}

}  // namespace
}  // namespace phystest
