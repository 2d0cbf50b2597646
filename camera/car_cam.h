#pragma once
// The camera rig of a car: made as a child of the car, it lets go of it before its first
// frame and from then on trails the car's position each physics step, turning to face the
// way the car travels (its nose while nearly still).
#include "platform/core/component.h"

namespace engine {
class Rigidbody;
}

namespace isledrop {

class CarCam : public engine::Component {
 public:
  // Taken when the rig is made.
  engine::Ref<engine::SceneObject> rootNode;  // the rig itself
  engine::Ref<engine::SceneObject> carCam;    // the main camera; not used afterwards
  engine::Ref<engine::SceneObject> car;       // the rig's parent when made: the car
  engine::Ref<engine::Rigidbody> carPhysics;  // the car's body, whose velocity it turns to
  float rotationThreshold = 1;                // metres a second below which the rig faces the car's nose
  float cameraStickiness = 10;                // position following rate, per second
  float cameraRotationSpeed = 5;              // rotation following rate, per second

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  engine::Vec3 lookDirection(const engine::SceneObject& followed) const;
};

void registerCarCamTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
