/*
 * A shot passes the checks in Firearm, is reported, sends out its pellets as separate rays and is
 * then closed by Firearm, which takes the bullet and plays the effects. Each ray finds its own
 * direction and target, so the pellets of one shot can hit different objects.
 */
#include "weapons/bot_gun.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/kill_reward_path.h"
#include "core/registries.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "weapons/shot_effects.h"
#include "weapons/shot_events.h"

namespace isledrop {

using engine::SceneObject;
using engine::Vec3;

namespace {
// With a fireRate of 1.5 the timer restarts at 1 and the next shot waits about half a second.
constexpr float kFireTimerAfterShot = 1;
}  // namespace

// GiveRecoil multiplies the recoil level by its factor, so at 0 a level takes nothing off the
// recoil.
BotGun::BotGun() {
  upgradeDamageFactor = 0;
  upgradeMagFactor = 0;
  upgradeMaxAmmoFactor = 0;
  upgradeRangeFactor = 0;
  upgradeRecoilFactor = 0;
}

void BotGun::shoot() {
  if (!readyToShoot()) return;
  reportShot(*this, shooter());
  for (int i = 0; i < pellets; ++i) firePellet();
  finishShot(kFireTimerAfterShot);
}

void BotGun::firePellet() {
  const SceneObject* origin = shootPoint.get();
  if (!origin) return;
  engine::RayHit hit;
  const Vec3 direction = CalculateSpread(spread, *origin);
  // A ray that meets nothing within range leaves no mark.
  if (!engine::Physics::raycast(scene(), origin->transform().position(), direction, hit, range)) return;
  if (hit.object->getComponent<playerhealth>()) {
    hitPlayer(hit);
  } else {
    CreateRicochet(hit.point, hit.normal);
    spawnBulletHole(scene(), bulletImpact, hit);
  }
}

void BotGun::hitPlayer(const engine::RayHit& hit) {
  auto* victim = hit.object->getComponent<playerhealth>();
  reportHit(*this, shooter(), *hit.object, kBody, GetWeaponDamage());
  victim->ApplyDamage(GetWeaponDamage());
  if (victim->IsDead()) payKillReward(victim->referer, *hit.object, levelSystem, fundSystem, rewardText);
  const auto* type = hit.object->getComponent<EnemyType>();
  if (!type)
    CreateRicochet(hit.point, hit.normal);
  else if (type->type == EnemyType::Type::BIO)
    CreateBlood(hit.point);
}

void BotGun::CreateBlood(Vec3 position) {
  if (const PrefabManager* prefabs = prefabManager.get())
    spawnBlood(scene(), prefabs->GetPrefab("BloodEffect"), position);
}

}  // namespace isledrop
