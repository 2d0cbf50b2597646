#include "platform/physics/register.h"

#include "platform/physics/physics.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
  registerColliderTypes(registry);  // first: the controller builds on Collider
  registerCharacterControllerTypes(registry);
  registerRigidbodyTypes(registry);
}

}  // namespace engine
