#include "enemies/register.h"

#include "enemies/enemy.h"

namespace isledrop {

void registerEnemyTypes(engine::TypeRegistry& registry) {
  registry.add<enemy>("enemy").field("gravity", &enemy::gravity);
}

}  // namespace isledrop
