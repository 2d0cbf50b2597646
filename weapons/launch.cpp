/*
 * Places a copy of a template at another object's pose and gives it its starting velocity.
 */
#include "weapons/launch.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"

namespace isledrop {

engine::SceneObject* launchProjectile(engine::Scene& scene, const engine::Ref<engine::SceneObject>& projectile,
                                      const engine::Ref<engine::SceneObject>& spawnPoint, float speed) {
  const engine::SceneObject* original = projectile.get();
  const engine::SceneObject* from = spawnPoint.get();
  if (!original || !from) return nullptr;
  const engine::Transform& pose = from->transform();
  engine::SceneObject& thrown = scene.instantiate(*original, pose.position(), pose.rotation());
  // VelocityChange leaves mass out of the calculation: with a speed of 20 a light and a heavy
  // clone both gain a velocity of 20 along the forward axis.
  if (auto* body = thrown.getComponent<engine::Rigidbody>())
    body->addForce(pose.forward() * speed, engine::ForceMode::VelocityChange);
  return &thrown;
}

}  // namespace isledrop
