#include "platform/vehicles/car_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/car_driver.h"
#include "tests/platform/vehicles/playing_scene.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

// A 1200 kg car on four wheels, nose along +Z, dropped onto a wide flat floor; rear-wheel
// drive, front-wheel steering, its pedals and wheel on screen.
struct Track {
  Track() {
    Scene& scene = vehicletest::playing(runtime, "track");
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {1000, 1, 1000};
    gas = &scene.createObject("Gas").addComponent<Button>();
    brake = &scene.createObject("Brake").addComponent<Button>();
    wheel = &scene.createObject("Wheel").addComponent<Joystick>();
    car = &scene.createObject("Car");
    car->transform().localPosition = {0, 1.2f, 0};
    car->addComponent<BoxCollider>().size = {1.8f, 0.8f, 4};
    car->addComponent<Rigidbody>().mass = 1200;
    controller = &car->addComponent<CarController>();
    for (float x : {-0.8f, 0.8f})
      for (float z : {1.4f, -1.4f}) controller->wheels.push_back({{x, -0.2f, z}, 0.35f, 0.35f, z > 0, z < 0});
    controller->gasPedal = gas;
    controller->brakePedal = brake;
    controller->steeringWheel = wheel;
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) runtime.frame(kStep);
  }
  Vec3 position() const { return car->transform().position(); }

  Runtime runtime;
  Button* gas = nullptr;
  Button* brake = nullptr;
  Joystick* wheel = nullptr;
  SceneObject* car = nullptr;
  CarController* controller = nullptr;
};

TEST(CarController, SettlesOnItsFourWheelsUprightAndStill) {
  Track t;
  t.seconds(3);
  EXPECT_EQ(t.controller->wheelsOnGround, 4);
  EXPECT_LT(t.controller->speed, 0.1f);
  EXPECT_GT(glm::dot(t.car->transform().up(), kUp), 0.999f);
  // The springs hold the body clear of the floor: its bottom (0.4 m below the centre) is up
  // off the ground, the wheels under it a little compressed.
  const float height = t.position().y;
  EXPECT_GT(height - 0.4f, 0.3f);
  const WheelContact c = t.controller->rig().contact(0);
  EXPECT_TRUE(c.grounded);
  EXPECT_LT(c.suspensionLength, 0.35f);
  EXPECT_NEAR(c.point.y, 0, 0.01f);
  t.seconds(1);
  EXPECT_NEAR(t.position().y, height, 0.005f);
  EXPECT_TRUE(t.car->getComponent<Rigidbody>()->isSleeping()) << "a parked car casts no wheel rays";
  t.gas->press();
  t.seconds(0.5f);
  EXPECT_GT(t.controller->speed, 5.0f) << "the gas wakes it";
}

TEST(CarController, TheGasDrivesItAheadTheBrakeStopsItThenBacksIt) {
  Track t;
  t.seconds(1);
  t.gas->press();
  t.seconds(3);
  const float fast = t.controller->speed;
  EXPECT_GT(fast, 25.0f);
  EXPECT_GT(t.position().z, 10.0f);
  EXPECT_NEAR(t.position().x, 0, 0.05f);  // straight, with the wheel centred
  EXPECT_NEAR(t.controller->forwardSpeed() * 3.6f, fast, 0.5f);

  t.gas->release();
  t.brake->press();
  t.seconds(0.5f);
  EXPECT_LT(t.controller->speed, fast - 10);  // braking, not coasting
  t.seconds(2.5f);
  EXPECT_LT(t.controller->forwardSpeed(), 0.0f);  // stopped, and the held pedal backs it
  t.brake->release();
  EXPECT_EQ(t.controller->throttle, -1.0f);
  t.seconds(0.1f);
  EXPECT_EQ(t.controller->throttle, 0.0f);  // letting go ends the backing
}

TEST(CarController, TheWheelTurnsItTheWayItIsTurned) {
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Track t;
    t.seconds(1);
    t.gas->press();
    t.wheel->set({side, 0});
    t.seconds(1.5f);
    EXPECT_GT(t.position().x * side, 2.0f);
    EXPECT_GT(t.car->transform().forward().x * side, 0.5f);  // the nose has come round
    EXPECT_EQ(t.controller->wheelsOnGround, 4);
  }
}

TEST(CarController, TheSameDriveGivesTheSamePathBitForBit) {
  auto drive = [] {
    Track t;
    t.gas->press();
    t.wheel->set({0.4f, 0});
    std::vector<Vec3> path;
    for (int i = 0; i < 5; ++i) {
      t.seconds(1);
      path.push_back(t.position());
    }
    return path;
  };
  EXPECT_EQ(drive(), drive());
}

TEST(CarController, AGoneBodyOrNoWheelsLeaveTheCarUndriven) {
  Track t;
  t.controller->wheels.clear();
  t.gas->press();
  t.seconds(1);
  EXPECT_EQ(t.controller->wheelsOnGround, 0);
  EXPECT_NEAR(t.position().z, 0, 0.01f);  // it fell onto its box and stays there

  Track gone;
  gone.seconds(0.5f);
  gone.runtime.scene()->destroy(*gone.car->getComponent<Rigidbody>());
  gone.gas->press();
  gone.seconds(0.5f);
  EXPECT_EQ(gone.controller->speed, 0.0f);
}

// Four waypoints at the corners of a 40 m square ahead of the car, driven round clockwise
// seen from above.
TEST(CarDriver, DrivesItsRouteAsALoopBackToTheFirstWaypoint) {
  Track t;
  t.controller->gasPedal = {};
  t.controller->brakePedal = {};
  t.controller->steeringWheel = {};
  Scene& scene = *t.runtime.scene();
  SceneObject& route = scene.createObject("Route");
  const Vec3 corners[] = {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}};
  for (const Vec3& p : corners) scene.createObject("Point", &route).transform().localPosition = p;
  auto& driver = t.car->addComponent<CarDriver>();
  driver.route = &route;
  driver.cruiseSpeed = 30;
  std::vector<int> passed{driver.currentWaypoint};
  for (int i = 0; i < 3000 && passed.size() < 6; ++i) {
    t.runtime.frame(kStep);
    if (driver.currentWaypoint != passed.back()) passed.push_back(driver.currentWaypoint);
  }
  EXPECT_EQ(passed, (std::vector<int>{0, 1, 2, 3, 0, 1}));

  driver.setEnabled(false);  // switched off: it stands on the brake
  t.seconds(4);
  EXPECT_EQ(t.controller->brake, 1.0f);
  EXPECT_LT(t.controller->speed, 0.1f);
}

TEST(CarDriver, TheRouteIsEveryObjectBelowItDepthFirst) {
  Runtime runtime;
  Scene& scene = vehicletest::playing(runtime, "route");
  SceneObject& route = scene.createObject("Route");
  SceneObject& a = scene.createObject("A", &route);
  SceneObject& a1 = scene.createObject("A1", &a);
  SceneObject& b = scene.createObject("B", &route);
  const std::vector<Ref<SceneObject>> expected{&a, &a1, &b};
  EXPECT_EQ(routeWaypoints(route), expected);
  EXPECT_TRUE(routeWaypoints(a1).empty());
}

}  // namespace
