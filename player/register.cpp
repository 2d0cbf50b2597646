#include "player/register.h"

#include "core/health_manager.h"
#include "player/playerhealth.h"

namespace isledrop {

void registerPlayerTypes(engine::TypeRegistry& registry) {
  registry.add<playerhealth>("playerhealth")
      .field("health", &playerhealth::health)
      .field("referer", &playerhealth::referer)
      .field("damageFactor", &playerhealth::damageFactor)
      .op("ApplyDamage", &playerhealth::ApplyDamage)
      .op("SetHealth", &playerhealth::SetHealth)
      .op("hos", &playerhealth::hos);
}

}  // namespace isledrop
