#include "vehicles/register.h"

#include "vehicles/carente.h"

namespace isledrop {

void registerCarTypes(engine::TypeRegistry& registry) {
  registry.add<carente>("carente").field("sgdamage", &carente::sgdamage);
}

}  // namespace isledrop
