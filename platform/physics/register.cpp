/*
 * Adds every physics component and record type to the given registry, by calling the registration
 * function of each physics area in turn.
 */
#include "platform/physics/register.h"

#include "platform/physics/physics.h"
#include "platform/physics/trigger_counter.h"
#include "platform/physics/wheels.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
  registerColliderTypes(registry);  // first: the controller builds on Collider
  registerCharacterControllerTypes(registry);
  registerRigidbodyTypes(registry);
  registerTriggerCounterTypes(registry);
  registerWheelTypes(registry);
}

}  // namespace engine
