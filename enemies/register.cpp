#include "enemies/register.h"

#include "enemies/chasing.h"
#include "enemies/enemy.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_gloo_wall.h"
#include "enemies/gun_system.h"
#include "enemies/kxp.h"
#include "enemies/spawners.h"
#include "platform/core/object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"

namespace isledrop {

namespace {

void registerWalkers(engine::TypeRegistry& registry) {
  registry.add<enemy>("enemy")
      .field("AttackTrigger2", &enemy::AttackTrigger2)
      .field("Player", &enemy::Player)
      .field("MoveSpeed", &enemy::MoveSpeed)
      .field("MaxDist", &enemy::MaxDist)
      .field("MinDist", &enemy::MinDist)
      .field("fireDist", &enemy::fireDist)
      .field("RB", &enemy::RB)
      .field("cc", &enemy::cc)
      .field("bot", &enemy::bot)
      .field("lookDist", &enemy::lookDist)
      .field("player", &enemy::player)
      .field("enem", &enemy::enem)
      .field("mVelocity", &enemy::mVelocity)
      .field("Gravity", &enemy::Gravity)
      .field("gravity", &enemy::gravity)
      .field("enemthi", &enemy::enemthi)
      .field("a", &enemy::a)
      .field("b", &enemy::b)
      .field("c", &enemy::c)
      .field("d", &enemy::d)
      .field("e", &enemy::e)
      .field("f", &enemy::f)
      .field("g", &enemy::g)
      .field("h", &enemy::h)
      .field("i", &enemy::i)
      .field("j", &enemy::j)
      .field("transpos", &enemy::transpos)
      .field("ITP", &enemy::ITP)
      .field("isattackng", &enemy::isattackng)
      .field("isattacked", &enemy::isattacked)
      .field("shouldrun", &enemy::shouldrun)
      .field("kotodur", &enemy::kotodur)
      .field("kotokach", &enemy::kotokach)
      .field("attacking", &enemy::attacking)
      .op("hos", &enemy::hos);
  registry.add<kxp>("kxp")
      .field("AttackTrigger2", &kxp::AttackTrigger2)
      .field("Player", &kxp::Player)
      .field("MoveSpeed", &kxp::MoveSpeed)
      .field("MaxDist", &kxp::MaxDist)
      .field("MinDist", &kxp::MinDist)
      .field("fireDist", &kxp::fireDist)
      .field("RB", &kxp::RB)
      .field("cc", &kxp::cc)
      .field("bot", &kxp::bot);
}

void registerGun(engine::TypeRegistry& registry) {
  registry.add<GunSystem1>("GunSystem1")
      .field("damage", &GunSystem1::damage)
      .field("timeBetweenShooting", &GunSystem1::timeBetweenShooting)
      .field("spread", &GunSystem1::spread)
      .field("range", &GunSystem1::range)
      .field("reloadTime", &GunSystem1::reloadTime)
      .field("timeBetweenShots", &GunSystem1::timeBetweenShots)
      .field("magazineSize", &GunSystem1::magazineSize)
      .field("bulletsPerTap", &GunSystem1::bulletsPerTap)
      .field("allowButtonHold", &GunSystem1::allowButtonHold)
      .field("bulletsLeft", &GunSystem1::bulletsLeft)
      .field("bulletsShot", &GunSystem1::bulletsShot)
      .field("Player", &GunSystem1::Player)
      .field("MoveSpeed", &GunSystem1::MoveSpeed)
      .field("MaxDist", &GunSystem1::MaxDist)
      .field("shooting", &GunSystem1::shooting)
      .field("readyToShoot", &GunSystem1::readyToShoot)
      .field("reloading", &GunSystem1::reloading)
      .field("fpsCam", &GunSystem1::fpsCam)
      .field("attackPoint", &GunSystem1::attackPoint)
      .field("whatIsEnemy", &GunSystem1::whatIsEnemy)
      .field("muzzleFlash", &GunSystem1::muzzleFlash)
      .field("bulletHoleGraphic", &GunSystem1::bulletHoleGraphic)
      .field("camShakeMagnitude", &GunSystem1::camShakeMagnitude)
      .field("camShakeDuration", &GunSystem1::camShakeDuration)
      .field("text", &GunSystem1::text)
      .op("MyInput", &GunSystem1::MyInput)
      .op("Shoot", &GunSystem1::Shoot)
      .op("ResetShot", &GunSystem1::ResetShot)
      .op("Reload", &GunSystem1::Reload)
      .op("ReloadFinished", &GunSystem1::ReloadFinished);
}

void registerGlooWall(engine::TypeRegistry& registry) {
  registry.add<enemygloowall>("enemygloowall")
      .field("enemgloowall", &enemygloowall::enemgloowall)
      .field("player", &enemygloowall::player)
      .field("thisenem", &enemygloowall::thisenem)
      .field("shouldusegloowall", &enemygloowall::shouldusegloowall)
      .field("thiss", &enemygloowall::thiss);
}

}  // namespace

void registerEnemyTypes(engine::TypeRegistry& registry) {
  registerWalkers(registry);
  registerGun(registry);
  registerGlooWall(registry);
  registerGunnerBotTypes(registry);
  registerChasingTypes(registry);
  registerSpawnerTypes(registry);
}

}  // namespace isledrop
