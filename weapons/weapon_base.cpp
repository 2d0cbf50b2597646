/*
 * Turns one call of `shoot` into a ray per pellet and settles what each ray hits. After the
 * readiness test the shot is reported once, then each pellet either damages an object with health
 * or marks a surface, and a head hit adds its bonus last. Separately, `update` runs every frame to
 * refresh the scene references the shot uses, count down the headshot marker and drive the
 * inherited reload, fire timer and aiming. The two halves share `fireTimer` and the marker's three
 * fields.
 */
#include "weapons/weapon_base.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/kill_reward_path.h"
#include "core/soundfilesmanage.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "weapons/scopes.h"
#include "weapons/shot_effects.h"
#include "weapons/shot_events.h"

namespace isledrop {

using engine::setActive;

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kHeadshotDamage = 150;  // on top of the pellet's own damage
constexpr float kMarkerSeconds = 2;     // the headshot marker shows this long

// A box collider with health counts as a head; gloo walls have none.
bool isHead(const HealthManager* health, const engine::RayHit& hit) {
  // `health` is tested before `gloostair` is read, so an object without health is simply not a
  // head.
  return hit.collider->shape() == engine::ColliderShape::Box && health && !health->gloostair;
}

}  // namespace

// The lookups come first so that the steps below, and shots fired later, use the objects found
// this frame.
void WeaponBase::update() {
  sandi = scene().find("sandi");
  player = scene().find("remy");
  countDownHeadshotMarker();
  reloadOnInput();
  countFireTimer();
  AdjustAimingSights();
  setReloadSpeed();
  if (isfiring) engine::log().info("firing");
}

// `headshot` starts the countdown by setting `hasshoths`. At zero the marker is hidden and `hsc`
// goes back to 2, so the next headshot gets its full time.
void WeaponBase::countDownHeadshotMarker() {
  if (hasshoths) hsc -= time().deltaTime();
  if (hsc <= 0) {
    hs = true;
    hasshoths = false;
    hsc = kMarkerSeconds;
    setActive(headshotimg, false);
  }
  if (hs) setActive(headshotimg, false);
}

// ---- the shot ----

void WeaponBase::shoot() {
  // A refused shot leaves no trace: no report, no scope action, no ray.
  if (!readyToShoot()) return;
  reportShot(*this, player.get());
  if (auto* scope = engine::componentOn<scopesandironsigh>(sandi)) scope->scopemechanic();
  // Every pellet rolls its own spread and deals its own damage, so a gun with 8 pellets makes one
  // shot report and up to 8 hit reports.
  for (int i = 0; i < pellets; ++i) firePellet();
  finishShot(0);
}

void WeaponBase::firePellet() {
  const SceneObject* origin = shootPoint.get();
  if (!origin) return;  // nowhere to cast from
  engine::RayHit hit;
  const Vec3 direction = CalculateSpread(spread, *origin);
  // A miss ends the pellet here, without effects; `shoot` still goes on to the next pellet and to
  // `finishShot`.
  if (!engine::Physics::raycast(scene(), origin->transform().position(), direction, hit, range)) return;
  fireEffects();
  UpdateAmmoText();
  fireTimer = 0;
  HealthManager* health = hit.object->getComponent<HealthManager>();
  if (health) {
    const bool head = isHead(health, hit);
    // Reported before any health is taken, so the damage is worked out rather than measured: a
    // weapon damage of 30 gives 180 for a head and 30 for a body.
    reportHit(*this, player.get(), *hit.object, head ? kHead : kBody, GetWeaponDamage() + (head ? kHeadshotDamage : 0));
    hitHealth(*health, hit);
  } else {
    hitSurface(hit);
  }
  // Must follow `hitHealth`, whose kill test has to see the health without the bonus.
  testHeadshot(health, hit);
}

void WeaponBase::hitHealth(HealthManager& health, const engine::RayHit& hit) {
  health.ApplyDamageFrom(GetWeaponDamage(), player.get());
  // Tested before the headshot bonus: a pellet whose bonus kills pays nothing itself.
  if (health.IsDead()) payKillReward(health.referer, *hit.object, levelSystem, fundSystem, rewardText);
  // Other objects with health, gloo walls included, give sparks instead of blood.
  if (hit.tag() == "Enemy" && !health.gloostair)
    CreateBlood(hit.point);
  else
    CreateRicochet(hit.point, hit.normal);
}

void WeaponBase::hitSurface(const engine::RayHit& hit) {
  CreateRicochet(hit.point, hit.normal);
  spawnBulletHole(scene(), bulletImpact, hit);
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
  OnCaseOut();
}

void WeaponBase::testHeadshot(HealthManager* health, const engine::RayHit& hit) {
  // This also turns away a null `health`, which the lines below dereference.
  if (!isHead(health, hit)) return;
  health->health -= kHeadshotDamage;  // direct: past the damage factor, the referer and the dead test
  // Passes the health left after the bonus, without a lower limit: 100 before it is reported as
  // -50.
  reportDamage(*health, kHeadshotDamage, health->health, player.get());
  headshot();
  fireEffects();
  UpdateAmmoText();
  fireTimer = 0;
  if (hit.tag() == "Enemy") CreateBlood(hit.point);
}

void WeaponBase::headshot() {
  if (auto* board = engine::componentOn<soundfilesmanage>(player)) board->headshotsound();
  hasshoths = true;  // a headshot while the marker shows does not restart its countdown
  setActive(headshotimg, true);
  // While `hs` is true `update` hides the marker every frame, so it has to be cleared here for the
  // marker to stay visible.
  hs = false;
}

void WeaponBase::CreateBlood(Vec3 position) { spawnBlood(scene(), blood, position); }

void registerWeaponBaseTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponBase>("WeaponBase")
      .base<Firearm>()
      .field("isfiring", &WeaponBase::isfiring, "the weapon's own on-screen button is held; only logged")
      .field("fr", &WeaponBase::fr, "carried, not read")
      .field("gunimg", &WeaponBase::gunimg, "carried, not read")
      .field("gunimg1", &WeaponBase::gunimg1, "carried, not read")
      .field("tett", &WeaponBase::tett, "the icon the loot shows in the weapon slot")
      .field("sandi", &WeaponBase::sandi, "looked up every frame: the scope component")
      .field("player", &WeaponBase::player, "looked up every frame: \"remy\" and its sound board")
      .field("headshotimg", &WeaponBase::headshotimg, "the headshot marker")
      .field("hsc", &WeaponBase::hsc, "seconds left of the headshot marker")
      .field("hs", &WeaponBase::hs, "the marker stays hidden")
      .field("hasshoths", &WeaponBase::hasshoths, "the marker countdown runs")
      .field("blood", &WeaponBase::blood, "template: blood at hits on enemies")
      .op("headshot", &WeaponBase::headshot)
      .op("PointerDown", &WeaponBase::PointerDown)
      .op("PointerUp", &WeaponBase::PointerUp);
}

}  // namespace isledrop
