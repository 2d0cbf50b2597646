#include "camera/car_cam.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/physics/physics.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

SceneObject& mainCamera(gametest::GameWorld& w) {
  SceneObject& camera = w.object("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
  return camera;
}

// The main camera, a car floating still (no gravity) with its nose along +X, and the car's
// camera rig made as its child.
struct Drive {
  Drive() {
    car.transform().localRotation = quatFromEuler({0, 90, 0});
    car.addComponent<BoxCollider>();
    body.useGravity = false;
    rigObject.transform().localPosition = {0, 2, -5};
    w.frames(1, kStep);
  }

  gametest::GameWorld w;
  SceneObject& camera = mainCamera(w);
  SceneObject& car = w.object("car");
  Rigidbody& body = car.addComponent<Rigidbody>();
  SceneObject& rigObject = w.object("rig", &car);
  isledrop::CarCam& rig = rigObject.addComponent<isledrop::CarCam>();
};

TEST(CarCam, TakesItsCarAndCameraWhenMadeAndLetsGoOfTheCarBeforeItsFirstFrame) {
  Drive d;
  EXPECT_EQ(d.rig.rootNode.get(), &d.rigObject);
  EXPECT_EQ(d.rig.car.get(), &d.car);
  EXPECT_EQ(d.rig.carPhysics.get(), &d.body);
  EXPECT_EQ(d.rig.carCam.get(), &d.camera);
  EXPECT_EQ(d.rigObject.parent(), nullptr);
}

TEST(CarCam, EachPhysicsStepClosesItsRateTimesTheStepOfTheGapHeldToAllOfIt) {
  struct Case {
    float stickiness;
    float gapLeft;  // of a 10 m gap, after one step of 0.02 s
  };
  for (const Case c : {Case{10, 8}, Case{25, 5}, Case{100, 0}}) {
    SCOPED_TRACE(c.stickiness);
    Drive d;
    d.rig.cameraStickiness = c.stickiness;
    d.rigObject.transform().setPosition(d.car.transform().position() - Vec3(10, 0, 0));
    d.w.frames(1, kStep);
    EXPECT_NEAR(glm::distance(d.rigObject.transform().position(), d.car.transform().position()), c.gapLeft, 1e-4f);
  }
}

// The car noses along +X: slow, the rig turns to the nose; faster than 1 m/s, to the travel.
TEST(CarCam, FacesTheNoseBelowTheThresholdAndTheTravelFromItOnBackingToo) {
  struct Case {
    Vec3 velocity;
    Vec3 facing;
  };
  const Case cases[] = {{{0, 0, -0.9f}, {1, 0, 0}}, {{0, 0, -5}, {0, 0, -1}}, {{-3, 0, 0}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << " " << c.velocity.z);
    Drive d;
    d.rigObject.transform().setRotation(quatFromEuler({0, -90, 0}));  // away from the nose
    d.body.setVelocity(c.velocity);
    d.w.frames(150, kStep);
    EXPECT_GT(glm::dot(d.rigObject.transform().forward(), c.facing), 0.999f);
    EXPECT_LT(glm::distance(d.rigObject.transform().position(), d.car.transform().position()), 0.6f);  // trailing
  }
}

}  // namespace
