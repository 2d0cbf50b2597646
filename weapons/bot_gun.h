#pragma once
// The gun as the bots carry it, the gunner bot's and the melee bots' copies alike: the
// player's machinery (`Firearm`) with a shot that hurts the player's health rather than a
// HealthManager. A hit on health is marked by the target's EnemyType (a spark without one,
// blood from the registry's "BloodEffect" on a BIO target, nothing on a MECH one), any other
// hit leaves only a spark and a hole, and no headshot is tested. Each bot says who shoots.
#include "weapons/firearm.h"

namespace engine {
struct RayHit;
}

namespace isledrop {

class BotGun : public Firearm {
 public:
  // The bots' upgrade factors start at 0, but for reload and steadiness.
  BotGun();

  // After the shot the fire timer is 1, so a fire rate of up to a second never holds the
  // next call back.
  void shoot() final;
  void CreateBlood(engine::Vec3 position);

 protected:
  // The bot named as the shooter of the shot and its hits.
  virtual const engine::SceneObject* shooter() const = 0;

 private:
  void firePellet();
  void hitPlayer(const engine::RayHit& hit);
};

}  // namespace isledrop
