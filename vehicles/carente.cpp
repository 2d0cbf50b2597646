/*
 * Registers the carente component and its one field, sgdamage, by name.
 */
#include "vehicles/carente.h"

namespace isledrop {

void registerCarenteTypes(engine::TypeRegistry& registry) {
  registry.add<carente>("carente").field("sgdamage", &carente::sgdamage, "driven: the bumper hurts enemies");
}

}  // namespace isledrop
