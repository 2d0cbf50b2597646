#pragma once
// A wheeled car: the rigid body on its object rides on raycast wheels (platform/physics/
// wheels.h) that its on-screen pedals and steering wheel drive, or a driver (CarDriver) that
// writes the same three inputs. Its speed is a field, so traces and speed traps read it.
//
// Each physics step, before the world steps: the controls it has write their inputs (one left
// empty leaves its input to whoever else writes it), the inputs become the wheels' forces and
// steering, and the wheels push the body.
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/wheels.h"

namespace engine {

class Button;
class Joystick;
class Rigidbody;

class CarController : public Component {
 public:
  // Under the body, in its object's frame, mounted when the car starts; none: the body slides on
  // its colliders.
  std::vector<WheelMount> wheels;
  Suspension suspension;          // of every wheel
  float motorForce = 6000;        // newtons at full throttle, shared by the driven wheels
  float brakeForce = 8000;        // newtons at full brake, shared by all wheels
  float rollingResistance = 600;  // newtons holding back a car that coasts, so a car left rolling stops
  float topSpeed = 120;           // kilometres an hour ahead beyond which the engine stops pushing
  float reverseTopSpeed = 20;     // kilometres an hour backwards beyond which it stops pushing
  float maxSteerAngle = 30;       // degrees the steered wheels turn at full lock
  float reverseSpeed = 1;         // metres a second forward below which the brake pedal backs the car
  Ref<Button> gasPedal;           // held: full throttle
  Ref<Button> brakePedal;         // held: full brake, or reverse once (nearly) stopped
  Ref<Joystick> steeringWheel;    // its horizontal value steers, -1 full left to 1 full right
  float throttle = 0;             // -1 full reverse to 1 full ahead; written by the gas pedal or a driver
  float brake = 0;                // 0 to 1; written by the brake pedal or a driver
  float steering = 0;             // -1 full left to 1 full right; written by the steering wheel or a driver
  float speed = 0;                // kilometres an hour, the body's as the last world step moved it
  int wheelsOnGround = 0;         // wheels whose rays met the ground in this physics step

  // Metres a second along the car's nose; negative while backing.
  float forwardSpeed() const;
  const WheelRig& rig() const { return rig_; }

  void start() override;
  void fixedUpdate() override;

 private:
  void readControls();
  // Newtons from the throttle, none past the top speed its way.
  float enginePush() const;
  void driveWheels();
  void readSpeed();
  void countWheelsOnGround();

  Ref<Rigidbody> body_;
  WheelRig rig_;
};

void registerCarControllerTypes(TypeRegistry& registry);

}  // namespace engine
