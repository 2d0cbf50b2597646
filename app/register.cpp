#include "app/register.h"

#include "game/register.h"
#include "platform/register.h"

namespace app {

void registerTypes(engine::TypeRegistry& registry) {
  engine::registerPlatformTypes(registry);
  isledrop::registerGameTypes(registry);
}

}  // namespace app
