/*
 * Passes the registry on to the player's car component registration.
 */
#include "vehicles/register.h"

#include "vehicles/carente.h"

namespace isledrop {

void registerCarTypes(engine::TypeRegistry& registry) { registerCarenteTypes(registry); }

}  // namespace isledrop
