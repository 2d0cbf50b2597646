/*
 * Registers the car, car driver, first-person and walker components through one call, passing the
 * same registry on; a further type needs its own line.
 */
#include "platform/vehicles/register.h"

#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_driver.h"
#include "platform/vehicles/first_person_controller.h"
#include "platform/vehicles/walker.h"

namespace engine {

void registerVehicleTypes(TypeRegistry& registry) {
  registerCarControllerTypes(registry);
  registerCarDriverTypes(registry);
  registerFirstPersonControllerTypes(registry);
  registerWalkerTypes(registry);
}

}  // namespace engine
