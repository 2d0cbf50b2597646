#include "platform/physics/register.h"

#include "platform/physics/physics.h"
#include "platform/physics/trigger_counter.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
  registerColliderTypes(registry);  // first: the controller builds on Collider
  registerCharacterControllerTypes(registry);
  registerRigidbodyTypes(registry);
  registerTriggerCounterType(registry);
}

}  // namespace engine
