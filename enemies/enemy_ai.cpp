#include "enemies/enemy_ai.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/kill_reward_path.h"
#include "core/registries.h"
#include "core/sound_manager.h"
#include "core/soundfilesmanage.h"
#include "enemies/enemy.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "player/playerhealth.h"
#include "weapons/launch.h"
#include "weapons/shot_effects.h"
#include "weapons/shot_events.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

using engine::SceneObject;
using engine::Vec3;

namespace {

const engine::Name kHos("hos");
constexpr float kTick = 0.1f;
constexpr float kGrenadeCycle = 6;
constexpr float kRocketCycle = 11;
constexpr float kGrenadeWindow = 5.5f;  // launches only in the first half unit after a wrap
constexpr float kRocketWindow = 10.5f;
constexpr float kRocketReach = 50;
constexpr float kGunCooldown = 1;
constexpr float kFireTimerAfterShot = 1;

}  // namespace

// The upgrade factors a bot's gun starts from differ from the player's.
ENEMYAI::ENEMYAI() {
  upgradeDamageFactor = 0;
  upgradeMagFactor = 0;
  upgradeMaxAmmoFactor = 0;
  upgradeRangeFactor = 0;
  upgradeRecoilFactor = 0;
}

// `hos` runs once before and once after the set-up; each run schedules its own next run, so
// from then on two ticks run every 0.1 seconds, one right after the other.
void ENEMYAI::start() {
  hos();
  setUp();
  remy = scene().find("remy");
  hos();
}

// ---- the tick ----

void ENEMYAI::hos() {
  invoke(kHos, kTick);
  remy = scene().find("remy");
  if (grecount <= 0) {
    grecount = kGrenadeCycle;
    grenadethrow = true;
  }
  countDown();
  if (rpgcount <= 0) {
    rpgcount = kRocketCycle;
    rpgthrow = true;
  }
  const SceneObject* player = Player.get();
  if (!player) return;
  tryRocket(*player);
  if (!tryGunOrGrenade(*player)) return;
  reloadOnInput();
  countFireTimer();
  if (!weaponBob || !controller || !animator) return;  // the tail of the tick needs all three
  AdjustAimingSights();
  setReloadSpeed();
}

// Each countdown falls by one frame time per tick, not by the tick's 0.1 seconds.
void ENEMYAI::countDown() {
  const float dt = time().deltaTime();
  grecount -= dt;
  rpgcount -= dt;
  botfr -= dt;
}

// The rocket does not ask whether the bot is still alive.
void ENEMYAI::tryRocket(const SceneObject& player) {
  if (distanceToPlayer(player) > kRocketReach || !rpgthrow || rpgcount < kRocketWindow) return;
  engine::RayHit hit;
  if (rayAhead(hit) && hit.tag() == "Player") {
    launchRPG();
    rpgthrow = false;
  }
}

bool ENEMYAI::tryGunOrGrenade(const SceneObject& player) {
  if (distanceToPlayer(player) >= static_cast<float>(MaxDist)) return true;
  engine::RayHit hit;
  if (!rayAhead(hit)) return true;
  const HealthManager* health = engine::componentOn<HealthManager>(enem);
  if (!health) return false;
  const bool alive = health->health > 0;
  const bool onPlayer = hit.tag() == "Player";
  if (onPlayer && alive && botfr <= FRBOT) return gunHit(hit);
  if (!onPlayer && alive && grenadethrow && grecount >= kGrenadeWindow) {
    launchgrenade();
    grenadethrow = false;
    if (!engine::componentOn<enemy>(enemycon)) return false;
    setAttacking(false);
  }
  return true;  // a hit on the player while the gun cools down does nothing
}

// A gun hit takes `damagefire` straight off the player's health, past ApplyDamage. A missing
// flash, sound manager or body leaves only its own step undone: the cooldown restarts all the
// same, or such a bot would hit on every tick.
bool ENEMYAI::gunHit(const engine::RayHit& hit) {
  auto* victim = hit.object->getComponent<playerhealth>();
  if (!victim) return false;
  victim->health -= damagefire;
  reportShot(*this, enem.get());
  reportHit(*this, enem.get(), *hit.object, kBody, damagefire);
  reportDamage(*victim, damagefire, victim->health, enem.get());
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
  if (SoundManager* sounds = soundManager.get()) sounds->Play(gunFireSound);
  CreateRicochet(hit.point, hit.normal);
  playOnBot("shoot");
  botfr = kGunCooldown;
  if (!engine::componentOn<enemy>(enemycon)) return false;
  setAttacking(true);
  return true;
}

float ENEMYAI::distanceToPlayer(const SceneObject& player) const {
  return glm::distance(transform().position(), player.transform().position());
}

bool ENEMYAI::rayAhead(engine::RayHit& hit) const {
  return engine::Physics::raycast(scene(), transform().position(), transform().forward(), hit);
}

void ENEMYAI::setAttacking(bool attacking) {
  if (auto* walker = engine::componentOn<enemy>(enemycon)) walker->isattackng = attacking;
}

// ---- launches ----

void ENEMYAI::launchRPG() {
  launchProjectile(scene(), Rgrenadepr, RSpwanpoint, Rthrowforce);
  playOnBot("shoot");
  grenadethrow = false;  // a rocket also cancels a ready grenade
  if (auto* board = engine::componentOn<soundfilesmanage>(remy)) board->rpgsound();
}

void ENEMYAI::launchgrenade() {
  launchProjectile(scene(), grenadepr, Spwanpoint, throwforce);
  playOnBot("GL");
  if (auto* board = engine::componentOn<soundfilesmanage>(remy)) board->grenadethrowsound();
}

void ENEMYAI::playOnBot(const char* state) {
  if (auto* animator = engine::componentOn<engine::Animator>(bot)) animator->play(state);
}

// ---- the shot ----

// As the player's gun, without the scope and the headshot, and hurting only the player.
void ENEMYAI::shoot() {
  if (!readyToShoot()) return;
  reportShot(*this, enem.get());
  for (int i = 0; i < pellets; ++i) firePellet();
  finishShot(kFireTimerAfterShot);
}

void ENEMYAI::firePellet() {
  const SceneObject* origin = shootPoint.get();
  if (!origin) return;
  engine::RayHit hit;
  const Vec3 direction = CalculateSpread(spread, *origin);
  if (!engine::Physics::raycast(scene(), origin->transform().position(), direction, hit, range)) return;
  if (hit.object->getComponent<playerhealth>()) {
    hitPlayer(hit);
  } else {
    CreateRicochet(hit.point, hit.normal);
    spawnBulletHole(scene(), bulletImpact, hit);
  }
}

void ENEMYAI::hitPlayer(const engine::RayHit& hit) {
  auto* victim = hit.object->getComponent<playerhealth>();
  reportHit(*this, enem.get(), *hit.object, kBody, GetWeaponDamage());
  victim->ApplyDamage(GetWeaponDamage());
  if (victim->IsDead()) payKillReward(victim->referer, *hit.object, levelSystem, fundSystem, rewardText);
  const auto* type = hit.object->getComponent<EnemyType>();
  if (!type)
    CreateRicochet(hit.point, hit.normal);
  else if (type->type == EnemyType::Type::BIO)
    CreateBlood(hit.point);
}

void ENEMYAI::CreateBlood(Vec3 position) {
  if (const PrefabManager* prefabs = prefabManager.get())
    spawnBlood(scene(), prefabs->GetPrefab("BloodEffect"), position);
}

// Headless there is no debug drawing: the spread ray goes to the log instead.
void ENEMYAI::hi() {
  const SceneObject* origin = shootPoint.get();
  if (!origin) return;
  const Vec3 from = origin->transform().position();
  const Vec3 to = from + CalculateSpread(spread, *origin);
  engine::log().debug("ENEMYAI spread ray ({}, {}, {}) -> ({}, {}, {})", from.x, from.y, from.z, to.x, to.y, to.z);
}

void registerGunnerBotTypes(engine::TypeRegistry& registry) {
  registry.add<ENEMYAI>("ENEMYAI")
      .base<Firearm>()
      .field("enem", &ENEMYAI::enem, "carries the bot's HealthManager; gun and grenade need it above 0")
      .field("fire", &ENEMYAI::fire, "not read by the bot")
      .field("damagefire", &ENEMYAI::damagefire, "health one gun hit of the tick takes from the player")
      .field("bot", &ENEMYAI::bot, "the body: plays \"shoot\" and \"GL\"")
      .field("grenadethrow", &ENEMYAI::grenadethrow, "a grenade is ready")
      .field("rpgthrow", &ENEMYAI::rpgthrow, "a rocket is ready")
      .field("Spwanpoint", &ENEMYAI::Spwanpoint, "the grenade's launch pose and direction")
      .field("grenadepr", &ENEMYAI::grenadepr, "template: the grenade")
      .field("throwforce", &ENEMYAI::throwforce, "metres per second the grenade leaves at")
      .field("Player", &ENEMYAI::Player, "every distance is measured to it")
      .field("MoveSpeed", &ENEMYAI::MoveSpeed, "not read by the bot")
      .field("MaxDist", &ENEMYAI::MaxDist, "metres: gun range of the tick, strictly less than")
      .field("RSpwanpoint", &ENEMYAI::RSpwanpoint, "the rocket's launch pose and direction")
      .field("Rgrenadepr", &ENEMYAI::Rgrenadepr, "template: the rocket")
      .field("Rthrowforce", &ENEMYAI::Rthrowforce, "metres per second the rocket leaves at")
      .field("grecount", &ENEMYAI::grecount, "grenade countdown; re-arms at 0, launches only from 5.5 up")
      .field("rpgcount", &ENEMYAI::rpgcount, "rocket countdown; re-arms at 0, launches only from 10.5 up")
      .field("botfr", &ENEMYAI::botfr, "gun cooldown countdown; a hit sets it to 1")
      .field("FRBOT", &ENEMYAI::FRBOT, "the gun may fire once botfr is down to this")
      .field("remy", &ENEMYAI::remy, "\"remy\", found at every tick: its sound board plays the launches")
      .field("enemycon", &ENEMYAI::enemycon, "carries the bot's walker")
      .op("hos", &ENEMYAI::hos)
      .op("launchRPG", &ENEMYAI::launchRPG)
      .op("launchgrenade", &ENEMYAI::launchgrenade)
      .op("UpdateCrosshair", &ENEMYAI::UpdateCrosshair)
      .op("hi", &ENEMYAI::hi);
}

}  // namespace isledrop
