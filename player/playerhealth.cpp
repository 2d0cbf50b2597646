#include "player/playerhealth.h"

#include "core/health_manager.h"

namespace isledrop {

namespace {
const engine::Name kHos("hos");
}

void playerhealth::ApplyDamage(float damage) {
  if (IsDead()) return;
  const float d = damageFactor * damage;
  if (HealthManager* r = referer.get()) {
    r->ApplyDamage(d);
    return;
  }
  health -= d;
  if (health <= 0) health = 0;
}

bool playerhealth::IsDead() const {
  if (const HealthManager* r = referer.get()) return r->IsDead();
  return health <= 0;
}

void playerhealth::hos() {
  invoke(kHos, 1);  // first, so the tick keeps repeating
  // Direct writes (health kits, water, blows) may leave the health outside 0..100.
  if (health >= 100)
    health = 100;
  else if (health <= 0)
    health = 0;
}

}  // namespace isledrop
