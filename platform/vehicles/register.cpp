#include "platform/vehicles/register.h"

#include "platform/vehicles/first_person_controller.h"
#include "platform/vehicles/walker.h"

namespace engine {

void registerVehicleTypes(TypeRegistry& registry) {
  registerFirstPersonControllerTypes(registry);
  registerWalkerType(registry);
}

}  // namespace engine
