#include "platform/physics/register.h"

#include "platform/core/schema.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_counter.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
  registry.add<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .op("refreshShape", &Collider::refreshShape);
  registry.add<BoxCollider>("BoxCollider")
      .base<Collider>()
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size);
  registry.add<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius);
  registry.add<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
  registry.add<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles);
  registry.add<TerrainCollider>("TerrainCollider")
      .base<Collider>()
      .field("width", &TerrainCollider::width)
      .field("length", &TerrainCollider::length)
      .field("resolution", &TerrainCollider::resolution)
      .field("heights", &TerrainCollider::heights)
      .field("heightScale", &TerrainCollider::heightScale);
  registry.add<CharacterController>("CharacterController")
      .base<Collider>()
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("center", &CharacterController::center)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
  registry.add<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .op("wakeUp", &Rigidbody::wakeUp)
      .op("sleep", &Rigidbody::sleep);
  registerTriggerCounterType(registry);
}

}  // namespace engine
