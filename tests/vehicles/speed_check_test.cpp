/*
 * Carries a car through a trigger box by setting its position frame by frame, then looks at
 * whether the police driver was switched on. The trap needs three things at once: the Player tag,
 * a CarController on the object and a speed above the limit.
 */
#include "vehicles/speed_check.h"

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_driver.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// A trap across the road at the origin; a car (its controller switched off, so its speed is
// what the test says) is carried through it.
TEST(SpeedCheck, APlayerCarOverTheLimitSetsThePoliceGoingAndNothingElseDoes) {
  struct Case {
    const char* tag;
    bool controller;
    float speed;
    bool police;
  };
  const Case cases[] = {{"Player", true, 60.5f, true},
                        {"Player", true, 60, false},  // at the limit
                        {"Player", true, 30, false},
                        {"Enemy", true, 90, false},
                        {"Player", false, 90, false}};  // the player on foot
  // Every case gets a new world, so a police car set going by one case cannot carry over to the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " " << c.speed << (c.controller ? "" : " on foot"));
    gametest::GameWorld w;
    SceneObject& trap = w.object("trap");
    auto& box = trap.addComponent<BoxCollider>();
    box.isTrigger = true;
    // Covers x from -1 to 1, so the car is outside at -10, inside at 0 and outside again at 10.
    box.size = {2, 4, 20};
    auto& check = trap.addComponent<isledrop::SpeedCheck>();
    check.SpeedLimit = 60;
    auto& police = w.object("police").addComponent<CarDriver>();
    police.setEnabled(false);
    check.Police = &police;

    SceneObject& car = w.object("car");
    car.tag = c.tag;
    car.transform().localPosition = {-10, 0, 0};
    car.addComponent<BoxCollider>();
    // Kinematic, so gravity and collisions leave the car where the test puts it.
    car.addComponent<Rigidbody>().isKinematic = true;
    if (c.controller) {
      auto& controller = car.addComponent<CarController>();
      controller.setEnabled(false);
      controller.speed = c.speed;
    }
    // Lets everything start with the car still outside, so that the next position counts as an
    // entry.
    w.frames(1);
    for (float x : {0.0f, 10.0f}) {
      car.transform().localPosition = {x, 0, 0};
      w.frames(1);
    }
    // Read after the car has left the trap, so it also shows that leaving does not call the police
    // off.
    EXPECT_EQ(police.enabled(), c.police);
  }
}

TEST(SpeedCheck, WithoutAPoliceCarTheTrapStillLetsTheCarThrough) {
  gametest::GameWorld w;
  SceneObject& trap = w.object("trap");
  trap.addComponent<BoxCollider>().isTrigger = true;
  // A limit of 10 against a speed of 50 makes sure the trap reaches the point where it would use
  // its police car, which is left empty here.
  trap.addComponent<isledrop::SpeedCheck>().SpeedLimit = 10;
  SceneObject& car = w.object("car");
  car.tag = "Player";
  car.transform().localPosition = {-10, 0, 0};
  car.addComponent<BoxCollider>();
  car.addComponent<Rigidbody>().isKinematic = true;
  auto& controller = car.addComponent<CarController>();
  controller.setEnabled(false);
  controller.speed = 50;
  w.frames(1);
  car.transform().localPosition = {0, 0, 0};
  w.frames(1);
  EXPECT_EQ(car.transform().position(), Vec3(0, 0, 0));
}

}  // namespace
