#pragma once
// Health of the battle-mode player character. Everything that hurts the player lowers
// `health` directly or through ApplyDamage; the once-a-second tick keeps it within 0..100.
#include "platform/core/component.h"

namespace isledrop {

class HealthManager;

class playerhealth : public engine::Component {
 public:
  float health = 100;
  // When set, damage and the dead state belong to that HealthManager.
  engine::Ref<HealthManager> referer;
  float damageFactor = 1;

  void ApplyDamage(float damage);
  bool IsDead() const;
  void SetHealth(float newHealth) { health = newHealth; }
  void hos();

  void start() override { hos(); }
};

}  // namespace isledrop
