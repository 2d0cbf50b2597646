#include "platform/vehicles/register.h"

#include "platform/vehicles/first_person_controller.h"

namespace engine {

void registerVehicleTypes(TypeRegistry& registry) { registerFirstPersonControllerTypes(registry); }

}  // namespace engine
