#include "vehicles/register.h"

#include "vehicles/car_spawn.h"
#include "vehicles/carente.h"
#include "vehicles/enter_exit.h"
#include "vehicles/routes.h"
#include "vehicles/speed_check.h"

namespace isledrop {

void registerCarTypes(engine::TypeRegistry& registry) {
  registerCarenteTypes(registry);
  registerEnterExitTypes(registry);
  registerCarSpawnTypes(registry);
  registerRouteTypes(registry);
  registerSpeedCheckTypes(registry);
}

}  // namespace isledrop
