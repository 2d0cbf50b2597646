#include "platform/register.h"

#include "platform/core/schema.h"
#include "platform/physics/register.h"
#include "platform/ui/register.h"

namespace engine {

void registerPlatformTypes(TypeRegistry& registry) {
  if (registry.find("Button")) return;
  registerUiTypes(registry);
  registerPhysicsTypes(registry);
}

}  // namespace engine
