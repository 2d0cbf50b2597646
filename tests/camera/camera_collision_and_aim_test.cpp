// The camera pulled in by a wall between it and its pivot, and the aim ray that picks the
// player's weapons' hit effect.
#include <gtest/gtest.h>

#include "camera/camera_collision.h"
#include "camera/camray.h"
#include "platform/physics/physics.h"
#include "tests/camera/camera_fixture.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;
using cameratest::expectNear;

// A pivot at head height with its camera 4 units behind it (local -z).
struct Boom : gametest::GameWorld {
  SceneObject& pivot = object("pivot");
  SceneObject& camera = object("camera", &pivot);
  isledrop::CameraCollision_1* collision = nullptr;

  // The component must be added last: it takes its direction and distance from the camera's local
  // position at creation, and before the second line that position is still the pivot itself.
  Boom() {
    pivot.transform().setPosition({0, 1.5f, 0});
    camera.transform().localPosition = {0, 0, -4};
    collision = &camera.addComponent<isledrop::CameraCollision_1>();
  }
  // A thin wall across the boom whose near face is `distance` behind the pivot.
  SceneObject& wall(float distance) {
    SceneObject& o = object("wall");
    // The box is 0.1 thick, so its centre lies 0.05 beyond the face: for a distance of 2 the
    // centre is at z = -2.05 and the near face at -2.
    o.transform().setPosition({0, 1.5f, -distance - 0.05f});
    o.addComponent<BoxCollider>().size = {4, 4, 0.1f};
    return o;
  }
  // The boom runs along local -z, so the sign is turned to give a positive distance.
  float behind() const { return -camera.transform().localPosition.z; }
};

TEST(CameraCollision_1, TakesItsDirectionAndDistanceFromWhereItHangsWhenCreated) {
  Boom b;
  expectNear(b.collision->dollyDir, {0, 0, -1});
  EXPECT_FLOAT_EQ(b.collision->distance, 4);
}

TEST(CameraCollision_1, ACameraPlacedOnItsPivotStaysThereRatherThanTakingNoDirection) {
  // Boom cannot be used here, as it moves the camera away from the pivot. An offset of zero length
  // has no direction, and normalising it would give NaN that spreads into the position.
  gametest::GameWorld w;
  SceneObject& pivot = w.object("pivot");
  SceneObject& camera = w.object("camera", &pivot);
  auto& collision = camera.addComponent<isledrop::CameraCollision_1>();
  w.frames(3, 0.02f);
  EXPECT_EQ(collision.dollyDir, Vec3(0));
  EXPECT_EQ(camera.transform().localPosition, Vec3(0));
}

TEST(CameraCollision_1, AWallPullsTheCameraInByItsFactorWithinTheLimitsAndAClearWayLetsItOut) {
  // The settled distance is the hit distance times dis_ray, never less than 1: 2 × 0.9 = 1.8, 2 ×
  // 0 = 0 raised to 1, and 0.5 × 1 raised to 1.
  const struct {
    const char* why;
    float disRay, wallAt, settles;
  } cases[] = {
      {"the hit distance times dis_ray", 0.9f, 2, 1.8f},
      {"dis_ray left at 0 jumps in to minDistance", 0, 2, 1},
      {"a wall nearer than minDistance", 1, 0.5f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Boom b;
    b.collision->dis_ray = c.disRay;
    SceneObject& wall = b.wall(c.wallAt);
    b.frames(1, 0.02f);  // eases a fifth of the way
    // The distance takes its new value at once, while the camera only eases towards it. In the
    // first case it stands at 4 + (1.8 - 4) × 0.2 = 3.56 after this frame.
    EXPECT_NEAR(b.collision->distance, c.settles, 1e-3f);
    EXPECT_NEAR(b.behind(), 4 + (c.settles - 4) * 0.2f, 1e-3f);
    // Each frame leaves four fifths of the gap, so after 60 more about a millionth remains, far
    // below the tolerance.
    b.frames(60, 0.02f);
    EXPECT_NEAR(b.behind(), c.settles, 1e-3f);
    wall.setActive(false);
    b.frames(60, 0.02f);
    // With a clear way the full 4 comes back; dis_ray shortens only a distance that was hit.
    EXPECT_NEAR(b.behind(), 4, 1e-3f);
  }
}

TEST(CameraCollision_1, TheFarSpotTurnsWithThePivot) {
  Boom b;
  b.collision->dis_ray = 1;
  b.pivot.transform().setEulerAngles({0, 90, 0});  // the boom now points along -x
  SceneObject& wall = b.object("wall");
  wall.transform().setPosition({-2.05f, 1.5f, 0});
  wall.addComponent<BoxCollider>().size = {0.1f, 4, 4};
  // One second is long enough for the easing to finish in a single frame without overshooting.
  b.frames(1, 1);
  EXPECT_NEAR(b.collision->distance, 2, 1e-3f);
  expectNear(b.camera.transform().position(), {-2, 1.5f, 0});
}

// The aim ray from the origin along +z, the player's five weapons and the two hit effects.
struct Aim : gametest::GameWorld {
  SceneObject& ray = object("AimRay");
  SceneObject& marker = object("Marker");
  SceneObject& blood = scene().createTemplate("Blood");
  SceneObject& spark = scene().createTemplate("Spark");
  isledrop::camray& aim = ray.addComponent<isledrop::camray>();
  std::vector<isledrop::WeaponBase*> guns;

  Aim() {
    // Hidden at first, so a visible marker can only come from the ray.
    marker.setActive(false);
    aim.im = &marker;
    aim.blood = &blood;
    aim.hitspark = &spark;
    // The order of the slots is the order of guns: guns[0] belongs to ak, guns[2] to ck and
    // guns[4] to ek.
    Ref<SceneObject>* slots[] = {&aim.ak, &aim.bk, &aim.ck, &aim.dk, &aim.ek};
    for (Ref<SceneObject>* slot : slots) {
      SceneObject& gun = object("gun");
      guns.push_back(&gun.addComponent<isledrop::WeaponBase>());
      *slot = &gun;
    }
  }
  SceneObject& box(const char* name, const char* tag, Vec3 at) {
    SceneObject& o = object(name);
    o.tag = tag;
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = {4, 4, 1};
    return o;
  }
  void expectEffect(const SceneObject& effect) {
    for (const isledrop::WeaponBase* gun : guns) EXPECT_EQ(gun->hitParticle.get(), &effect);
  }
};

TEST(camray, OnAnEnemyItShowsTheMarkerLocksOnAndSwitchesTheWeaponsToBlood) {
  Aim a;
  // The box is 4 wide, so centred on x = 1 it still spans -1 to 3 and the ray along x = 0 meets
  // it. The offset makes the lock visible: the ray has to turn towards the centre to pass.
  SceneObject& enemy = a.box("bot", "Enemy", {1, 0, 10});
  a.frames(1);
  EXPECT_TRUE(a.marker.activeSelf());
  EXPECT_EQ(a.aim.target.get(), &enemy);
  expectNear(a.ray.transform().forward(), glm::normalize(Vec3(1, 0, 10)));
  a.expectEffect(a.blood);
}

TEST(camray, TurningOntoAWallHidesTheMarkerAndSwitchesAllFiveToSparksInOneFrame) {
  Aim a;
  a.box("bot", "Enemy", {0, 0, 10});
  a.box("wall", "Untagged", {10, 0, 0});
  a.frames(1);
  ASSERT_TRUE(a.marker.activeSelf());
  // This overrides the turn made by the lock, and the ray now runs along +x into the wall.
  a.ray.transform().setEulerAngles({0, 90, 0});  // towards the wall
  a.frames(1);
  EXPECT_FALSE(a.marker.activeSelf());
  a.expectEffect(a.spark);
  EXPECT_EQ(a.aim.target.get(), a.scene().find("bot")) << "the last enemy aimed at";
}

TEST(camray, IntoTheOpenItKeepsTheLastMarkerAndEffectAndAMissingWeaponIsSkipped) {
  Aim a;
  SceneObject& enemy = a.box("bot", "Enemy", {0, 0, 10});
  // Leaves guns[2] without a slot. The check on guns[4] below shows that the slots after the gap
  // are still served.
  a.aim.ck = {};
  a.frames(1);
  // With its object inactive the box is no longer hit, so the ray meets nothing, and a miss
  // changes neither the marker nor the effects.
  enemy.setActive(false);
  a.frames(3);
  EXPECT_TRUE(a.marker.activeSelf());
  EXPECT_EQ(a.guns[0]->hitParticle.get(), &a.blood);
  EXPECT_EQ(a.guns[2]->hitParticle.get(), nullptr);
  EXPECT_EQ(a.guns[4]->hitParticle.get(), &a.blood);
}

}  // namespace
