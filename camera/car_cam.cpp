/*
 * Trails a car with a rig that begins as its child: awake takes the references while the parent
 * link exists, start cuts that link, and each fixedUpdate blends the rig's position and rotation
 * towards the car. The order matters, since after start the rig's parent no longer leads to the
 * car. lookDirection supplies the heading, from the body's velocity or, at low speed, from the
 * car's forward axis.
 */
#include "camera/car_cam.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace isledrop {

void CarCam::awake() {
  if (engine::Camera* main = engine::Camera::main(scene())) carCam = &main->object();
  rootNode = &object();
  car = object().parent();
  if (engine::SceneObject* parent = car.get()) carPhysics = parent->getComponent<engine::Rigidbody>();
}

void CarCam::start() {
  // As a child the rig would be carried rigidly with the car; as a root it can lag behind and
  // catch up through the blends in fixedUpdate.
  if (engine::SceneObject* rig = rootNode.get()) rig->setParent(nullptr);
}

// The rates times the step are interpolation factors, held to 1 so that a long step lands on
// the car rather than past it.
void CarCam::fixedUpdate() {
  engine::SceneObject* rig = rootNode.get();
  const engine::SceneObject* followed = car.get();
  if (!rig || !followed) return;
  const float step = time().deltaTime();
  engine::Transform& t = rig->transform();
  // At a rate of 5 and a step of 0.02 s the factor is 0.1, so a tenth of the gap closes.
  t.setPosition(glm::mix(t.position(), followed->transform().position(), std::min(cameraStickiness * step, 1.0f)));
  const engine::Quat facing = engine::lookRotation(lookDirection(*followed), engine::kUp);
  t.setRotation(glm::slerp(t.rotation(), facing, std::min(cameraRotationSpeed * step, 1.0f)));
}

// Backing, the velocity points out of the car's tail, and the rig turns round to it.
engine::Vec3 CarCam::lookDirection(const engine::SceneObject& followed) const {
  const engine::Rigidbody* body = carPhysics.get();
  const engine::Vec3 velocity = body ? body->velocity() : engine::Vec3(0);
  // A missing body counts as zero velocity. A rotationThreshold above zero sends that case and a
  // standing car to the forward axis, because normalizing a zero vector gives NaNs.
  if (glm::length(velocity) < rotationThreshold) return followed.transform().forward();
  return glm::normalize(velocity);
}

void registerCarCamTypes(engine::TypeRegistry& registry) {
  registry.add<CarCam>("CarCam")
      .field("rootNode", &CarCam::rootNode, "the rig itself")
      .field("carCam", &CarCam::carCam, "the main camera; not used afterwards")
      .field("car", &CarCam::car, "the rig's parent when made: the car")
      .field("carPhysics", &CarCam::carPhysics, "the car's body, whose velocity it turns to")
      .field("rotationThreshold", &CarCam::rotationThreshold,
             "metres a second below which the rig faces the car's nose")
      .field("cameraStickiness", &CarCam::cameraStickiness, "position following rate, per second")
      .field("cameraRotationSpeed", &CarCam::cameraRotationSpeed, "rotation following rate, per second");
}

}  // namespace isledrop
