/*
 * Turns three inputs (throttle, brake and steering) into a push, a hold and a turn angle for the
 * wheels of a raycast rig, which moves the rigid body. The body is looked up once at start and the
 * rig mounted on it. From then on each fixed step runs a short pipeline: measure speed, let the
 * assigned controls overwrite the inputs, convert the inputs to wheel commands, step the rig,
 * count contacts. The inputs are plain fields, so another component can write them when a control
 * is left unassigned.
 */
#include "platform/vehicles/car_controller.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {
constexpr float kKilometresAnHourPerMetreASecond = 3.6f;
}  // namespace

// Projects the velocity on the nose, so sideways sliding does not count: 10 m/s at 60 degrees off
// the nose gives 5. Without a body it is 0.
float CarController::forwardSpeed() const {
  const Rigidbody* body = body_.get();
  return body ? glm::dot(body->velocity(), transform().forward()) : 0;
}

// Later steps address the rig by index into `wheels`, so the list should keep its order and length
// once mounted.
void CarController::start() {
  body_ = getComponent<Rigidbody>();
  if (Rigidbody* body = body_.get()) rig_.mount(*body, wheels, suspension);
}

// The speed is read before the wheels push: after their push the body holds, besides its
// motion, the lift that this step's gravity is about to take away again.
void CarController::fixedUpdate() {
  readSpeed();
  // Inputs must be settled before the wheels are driven, and the wheels driven before the rig
  // steps, or a pedal would act one step late.
  readControls();
  driveWheels();
  rig_.step(time().deltaTime());
  countWheelsOnGround();
}

// An assigned control writes its input at every step, overriding whatever another component put
// there; an unassigned one leaves the field alone.
void CarController::readControls() {
  if (const Joystick* wheel = steeringWheel.get()) steering = wheel->horizontal;
  const Button* gas = gasPedal.get();
  const bool gasDown = gas && gas->pressed;
  // Writing 0 as well as 1 also clears the -1 that backing left in the previous step.
  if (gas) throttle = gasDown ? 1.0f : 0.0f;
  if (const Button* pedal = brakePedal.get()) {
    // The brake pedal stops the car, then backs it while held; letting go ends the backing.
    const bool backing = pedal->pressed && !gasDown && forwardSpeed() < reverseSpeed;
    // With `reverseSpeed` 1, holding the pedal at 5 m/s gives brake 1; once the car slows to 0.9
    // m/s the brake drops to 0 and the throttle goes to -1. Holding the gas too rules out backing.
    brake = pedal->pressed && !backing ? 1.0f : 0.0f;
    // Without a gas pedal nothing above resets the throttle, so a leftover reverse is cleared here
    // when backing ends. A positive throttle from another writer is kept.
    if (backing || throttle < 0) throttle = backing ? -1.0f : 0.0f;
  }
}

float CarController::enginePush() const {
  const float gas = std::clamp(throttle, -1.0f, 1.0f);
  const float ahead = forwardSpeed() * kKilometresAnHourPerMetreASecond;
  // Each limit cuts only the push in its own direction: at 34 m/s (122.4 km/h) with a limit of
  // 120, full gas gives nothing but reverse throttle still pushes.
  if ((gas > 0 && ahead >= topSpeed) || (gas < 0 && -ahead >= reverseTopSpeed)) return 0;
  return gas * motorForce;
}

// The push is split among the driven wheels, the hold among all of them. With the default forces,
// four wheels and two driven, full gas gives 3000 N to each driven wheel, and full brake gives
// (8000 + 600) / 4 = 2150 N to each wheel.
void CarController::driveWheels() {
  const auto drivenCount = std::count_if(wheels.begin(), wheels.end(), [](const WheelMount& w) { return w.driven; });
  const float push = drivenCount ? enginePush() / static_cast<float>(drivenCount) : 0;
  // The wheels take the brake only while the engine does not push (the rig's rule), so the
  // rolling resistance holds back only a coasting car.
  const float hold = wheels.empty() ? 0
                                    : (std::clamp(brake, 0.0f, 1.0f) * brakeForce + rollingResistance) /
                                          static_cast<float>(wheels.size());
  const float turn = std::clamp(steering, -1.0f, 1.0f) * maxSteerAngle;
  for (size_t i = 0; i < wheels.size(); ++i)
    rig_.drive(i, wheels[i].driven ? push : 0, hold, wheels[i].steered ? turn : 0);
}

// Uses the length of the whole velocity, so sliding and falling count and the result stays
// positive while backing, unlike forwardSpeed(). 10 m/s reads as 36.
void CarController::readSpeed() {
  const Rigidbody* body = body_.get();
  speed = body ? glm::length(body->velocity()) * kKilometresAnHourPerMetreASecond : 0;
}

void CarController::countWheelsOnGround() {
  wheelsOnGround = 0;
  for (size_t i = 0; i < rig_.size(); ++i) wheelsOnGround += rig_.contact(i).grounded ? 1 : 0;
}

// `speed` and `wheelsOnGround` are registered beside the settings, but fixedUpdate() overwrites
// them at every step.
void registerCarControllerTypes(TypeRegistry& registry) {
  registry.add<CarController>("CarController")
      .field(
          "wheels", &CarController::wheels,
          "under the body, in its object's frame, mounted when the car starts; none: the body slides on its colliders")
      .field("suspension", &CarController::suspension, "of every wheel")
      .field("motorForce", &CarController::motorForce, "newtons at full throttle, shared by the driven wheels")
      .field("brakeForce", &CarController::brakeForce, "newtons at full brake, shared by all wheels")
      .field("rollingResistance", &CarController::rollingResistance,
             "newtons holding back a car that coasts, so a car left rolling stops")
      .field("topSpeed", &CarController::topSpeed, "kilometres an hour ahead beyond which the engine stops pushing")
      .field("reverseTopSpeed", &CarController::reverseTopSpeed,
             "kilometres an hour backwards beyond which it stops pushing")
      .field("maxSteerAngle", &CarController::maxSteerAngle, "degrees the steered wheels turn at full lock")
      .field("reverseSpeed", &CarController::reverseSpeed,
             "metres a second forward below which the brake pedal backs the car")
      .field("gasPedal", &CarController::gasPedal, "held: full throttle")
      .field("brakePedal", &CarController::brakePedal, "held: full brake, or reverse once (nearly) stopped")
      .field("steeringWheel", &CarController::steeringWheel,
             "its horizontal value steers, -1 full left to 1 full right")
      .field("throttle", &CarController::throttle,
             "-1 full reverse to 1 full ahead; written by the gas pedal or a driver")
      .field("brake", &CarController::brake, "0 to 1; written by the brake pedal or a driver")
      .field("steering", &CarController::steering,
             "-1 full left to 1 full right; written by the steering wheel or a driver")
      .field("speed", &CarController::speed, "kilometres an hour, the body's as the last world step moved it")
      .field("wheelsOnGround", &CarController::wheelsOnGround, "wheels whose rays met the ground in this physics step");
}

}  // namespace engine
