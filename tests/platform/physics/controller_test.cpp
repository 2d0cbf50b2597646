// The character controller: standing, steps, walls, slopes, its contacts, and being a
// collider for everyone else.
#include <cmath>

#include "physics_fixture.h"

namespace phystest {
namespace {

class Controller : public PhysicsTest {
 protected:
  float feet(const CharacterController& cc) { return cc.transform().position().y - 1; }
  // A ramp `degrees` steep rising along +X from x = 2, in the lane at z.
  void ramp(float degrees, float z) {
    const float r = glm::radians(degrees);
    auto& b = box("Ramp", {0, 0, 0}, {20, 1, 4});
    const Vec3 along(std::cos(r), std::sin(r), 0), normal(-std::sin(r), std::cos(r), 0);
    // Its top face passes through (2, 0, z).
    b.object().transform().localPosition = Vec3(2, 0, z) + along * 10.0f - normal * 0.5f;
    b.object().transform().setEulerAngles({0, 0, degrees});
  }
};

TEST_F(Controller, StandsOnTheFloorAfterMovingDown) {
  floor();
  CharacterController& cc = controller("Player", {0, 1, 0});
  EXPECT_FALSE(cc.isGrounded());
  walk(cc, {0, -0.2f, 0}, 10);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(any(cc.collisionFlags() & CollisionFlags::Below));
  EXPECT_NEAR(feet(cc), cc.skinWidth, 0.01f) << "rests a skin width above the floor";
  EXPECT_NEAR(cc.velocity().y, 0, 1e-3f);

  // Moving up, or not down at all, in the air is not standing.
  cc.move({0, 0.5f, 0});
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_NEAR(cc.velocity().y, 0.5f / 0.02f, 1e-2f);
  cc.move({0.1f, 0, 0});
  EXPECT_FALSE(cc.isGrounded());
}

// Standing still (zero moves) and then walking off sideways on flat ground must not catch
// on the floor it rests on. Spawned with its feet one skin width up, the grown capsule
// touches the floor exactly; whether a sweep along it reads that as a hit depends on where
// it stands, so lanes away from the origin matter, with and without the player rig's
// kinematic body on the controller's own object.
TEST_F(Controller, WalksOffSidewaysAfterStandingStill) {
  floor(40);
  CharacterController& alone = controller("Alone", {0, 0.08f, 0});
  CharacterController& elsewhere = controller("Elsewhere", {0, 0.08f, -10});
  CharacterController& carried = controller("Carried", {0, 0.08f, 10});
  addBody(carried.object()).isKinematic = true;
  for (CharacterController* cc : {&alone, &elsewhere, &carried}) {
    SCOPED_TRACE(cc->object().name);
    walk(*cc, {0, 0, 0}, 3);
    walk(*cc, {0.5f, 0, 0}, 10);
    EXPECT_NEAR(cc->transform().position().x, 5.0f, 1e-3f);
  }
}

TEST_F(Controller, StepsUpOnlyWhatItsStepOffsetAllows) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  const Case cases[] = {{0.3f, true}, {0.6f, false}};
  floor(40);
  std::vector<CharacterController*> players;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float lane = 10.0f * static_cast<float>(i);
    box("Step", {3, cases[i].stepHeight / 2, lane}, {2, cases[i].stepHeight, 4});
    players.push_back(&controller("Player", {0, 0.2f, lane}));
    players.back()->stepOffset = 0.4f;
  }
  for (int frame = 0; frame < 32; ++frame) {  // 3.2 m: onto the middle of the step
    scene.frame(0.02f);
    for (CharacterController* cc : players) cc->move({0.1f, -0.1f, 0});
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CharacterController& cc = *players[i];
    const Vec3 at = cc.transform().position();
    const float height = cases[i].stepHeight;
    if (cases[i].climbs) {
      EXPECT_NEAR(feet(cc), height + cc.skinWidth, 0.01f) << "on top of the " << height << " step";
      EXPECT_GT(at.x, 3.0f);
    } else {
      EXPECT_NEAR(feet(cc), cc.skinWidth, 0.01f) << "still on the floor before the " << height << " step";
      EXPECT_NEAR(at.x, 2 - 0.5f - cc.skinWidth, 0.02f);
      EXPECT_TRUE(any(cc.collisionFlags() & CollisionFlags::Sides));
    }
    EXPECT_TRUE(cc.isGrounded()) << height;
  }
}

TEST_F(Controller, StopsAtAWallAndSlidesAlongIt) {
  floor();
  box("Wall", {3, 1, 0}, {1, 4, 20});  // face at x = 2.5
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  walk(cc, {0.1f, -0.05f, 0}, 40);
  EXPECT_NEAR(cc.transform().position().x, 2.5f - 0.5f - cc.skinWidth, 0.01f);
  EXPECT_TRUE(any(cc.collisionFlags() & CollisionFlags::Sides));
  EXPECT_NEAR(cc.velocity().x, 0, 1e-3f);

  // Into the wall at 45 degrees: the wall takes the x part, the z part goes on in full.
  const float z0 = cc.transform().position().z;
  walk(cc, {0.1f, -0.05f, 0.1f}, 20);
  EXPECT_NEAR(cc.transform().position().x, 2.5f - 0.5f - cc.skinWidth, 0.01f);
  EXPECT_NEAR(cc.transform().position().z - z0, 2.0f, 0.02f);
  EXPECT_NEAR(cc.velocity().z, 0.1f / 0.02f, 0.05f);
}

TEST_F(Controller, ClimbsWalkableSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{25, true}, {40, true}, {60, false}};
  floor(40);
  std::vector<CharacterController*> players;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float lane = 10.0f * static_cast<float>(i);
    ramp(cases[i].degrees, lane);
    players.push_back(&controller("Player", {0, 0.1f, lane}));
    players.back()->object().layer = 8;  // out of the way of the ground probe below
  }
  for (int frame = 0; frame < 50; ++frame) {
    scene.frame(0.02f);
    for (CharacterController* cc : players) cc->move({0.1f, -0.2f, 0});
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CharacterController& cc = *players[i];
    const Vec3 at = cc.transform().position();
    const float degrees = cases[i].degrees;
    if (cases[i].climbs) {
      EXPECT_GT(at.x, 4.5f) << degrees;
      // Standing on the ramp, not hovering over it.
      RayHit hit;
      ASSERT_TRUE(world().raycast(at, {0, -1, 0}, hit, 5, ~(1u << 8))) << degrees;
      EXPECT_EQ(hit.object->name, "Ramp") << degrees;
      // The lower sphere rests on the slope with a skin width's gap along its normal.
      const float above = 0.5f + (0.5f + cc.skinWidth) / std::cos(glm::radians(degrees));
      EXPECT_NEAR(at.y - hit.point.y, above, 0.02f) << degrees;
      EXPECT_TRUE(cc.isGrounded()) << degrees;
    } else {
      EXPECT_LT(at.x, 2.0f) << degrees;
      EXPECT_NEAR(feet(cc), cc.skinWidth, 0.02f) << degrees;
    }
  }
}

TEST_F(Controller, ReportsEachContactToItsObject) {
  floor();
  auto& wall = box("Wall", {2, 1, 0}, {1, 4, 4});
  wall.object().tag = "Wall";
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  auto& log = cc.object().addComponent<ContactLog>();
  walk(cc, {0.2f, -0.1f, 0}, 10);
  ASSERT_FALSE(log.hits.empty());
  const ControllerHit* side = nullptr;
  bool floorHit = false;
  for (const ControllerHit& h : log.hits) {
    EXPECT_EQ(h.controller, &cc);
    if (h.collider == &wall) side = &h;
    if (h.object->name == "Floor") floorHit = floorHit || h.normal.y > 0.99f;
  }
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->tag(), "Wall");
  EXPECT_NEAR(side->normal.x, -1, 1e-3f);
  EXPECT_NEAR(side->point.x, 1.5f, 0.02f);
  EXPECT_NEAR(glm::length(side->moveDirection - glm::normalize(Vec3(0.2f, -0.1f, 0))), 0, 1e-5f);
  EXPECT_TRUE(floorHit);
}

TEST_F(Controller, IgnoresWhatItCarries) {
  floor();
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  cc.object().addComponent<ContactLog>();
  // A gun held out in front and a pickup radius around the player.
  auto& gun = make("Gun", {0.8f, 0.5f, 0}, &cc.object()).addComponent<BoxCollider>();
  gun.size = {0.6f, 0.2f, 0.2f};
  make("Reach", {0, 0, 0}, &cc.object()).addComponent<SphereCollider>().isTrigger = true;
  walk(cc, {0.1f, -0.05f, 0}, 20);
  EXPECT_NEAR(cc.transform().position().x, 2.0f, 1e-3f);
  EXPECT_TRUE(journal().empty());
}

TEST_F(Controller, IsAColliderForOthers) {
  floor();
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  walk(cc, {0.5f, -0.1f, 0}, 4);
  RayHit hit;
  ASSERT_TRUE(world().raycast({-5, 1, 0}, {1, 0, 0}, hit)) << "moved capsules are hit where they are";
  EXPECT_EQ(hit.collider, &cc);
  EXPECT_EQ(hit.collider->shape(), ColliderShape::Capsule);
  EXPECT_NEAR(hit.point.x, cc.transform().position().x - 0.5f, 1e-3f);

  // A body dropped on it lands on its head.
  SceneObject& ball = make("Ball", cc.transform().position() + Vec3(0, 3, 0));
  addBody(ball);
  ball.addComponent<SphereCollider>();
  frames(60);
  EXPECT_NEAR(ball.transform().position().y, cc.transform().position().y + 1.5f, 0.03f);
}

TEST_F(Controller, IsPushedOutOfWhatMovedIntoIt) {
  floor();
  CharacterController& cc = controller("Player", {0, 0.08f, 0});
  walk(cc, {0, -0.1f, 0}, 2);
  box("Crusher", {0.8f, 1, 0}, {1, 4, 4});  // face at 0.3, overlapping the capsule by 0.2
  frames(1);
  cc.move({0, -0.1f, 0});
  EXPECT_LE(cc.transform().position().x, -0.2f + 1e-3f);
  EXPECT_TRUE(cc.isGrounded());
}

}  // namespace
}  // namespace phystest
