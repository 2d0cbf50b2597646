#include "weapons/weapon_base.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/health_manager.h"
#include "core/kill_reward_path.h"
#include "core/registries.h"
#include "core/sound_manager.h"
#include "core/widget_lookup.h"
#include "menus/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "weapons/scopes.h"
#include "weapons/shot_effects.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

using engine::setActive;

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

const engine::Name kFire1("Fire1");
const engine::Name kFire2("Fire2");
const engine::Name kReloadInput("Reload");
const engine::Name kReloadSpeed("ReloadSpeed");
const engine::Name kIsEmpty("IsEmpty");

constexpr std::string_view kDraw = "FPSHand|Draw";
constexpr std::string_view kFire = "FPSHand|Fire";
constexpr std::string_view kFireLast = "FPSHand|FireLast";
constexpr std::string_view kReload = "FPSHand|Reload";
constexpr std::string_view kReloadStart = "FPSHand|ReloadStart";
constexpr std::string_view kReloadStartEmpty = "FPSHand|ReloadStartEmpty";
constexpr std::string_view kReloadInsert = "FPSHand|ReloadInsert";
constexpr std::string_view kReloadEnd = "FPSHand|ReloadEnd";
constexpr std::string_view kStand = "FPSHand|Stand";

constexpr float kFade = 0.01f;          // seconds of every cross-fade
constexpr float kDryFireBlock = 0.3f;   // seconds an empty click blocks the trigger
constexpr float kHeadshotDamage = 150;  // on top of the pellet's own damage
constexpr float kMarkerSeconds = 2;     // the headshot marker shows this long

}  // namespace

// ---- before the first frame, and each frame ----

void WeaponBase::start() {
  animator = getComponent<engine::Animator>();
  weaponBob = getComponent<WeaponBob>();
  InitAmmo();  // whatever the scene data gave these two
  originalPos = transform().localPosition;
  if (SceneObject* c = scene().find("Crosshair")) crosshair = c->getComponent<engine::Image>();
  prefabManager = PrefabManager::GetInstance(scene());
  spriteManager = SpriteManager::GetInstance(scene());
  if (const SpriteManager* sprites = spriteManager.get()) {
    crosshairCross = sprites->GetSprite("Crosshair_Default");
    crosshairCrossAim = sprites->GetSprite("Crosshair_Default_Aim");
    crosshairCircle = sprites->GetSprite("Crosshair_Circle");
    crosshairCircleAim = sprites->GetSprite("Crosshair_Circle_Aim");
  }
  weaponNameText = widgetAt<engine::Text>(scene(), "UI/InGameUI/WeaponStatus/WeaponNameText");
  weaponAmmoText = widgetAt<engine::Text>(scene(), "UI/InGameUI/WeaponStatus/AmmoText");
}

void WeaponBase::update() {
  sandi = scene().find("sandi");
  player = scene().find("remy");
  countDownHeadshotMarker();
  // Shots come only from calls of shoot; the fire input here only holds a reload back.
  if (input().getButtonDown(kReloadInput) && !firedFromInput()) StartReload();
  if (fireTimer < fireRate) fireTimer += time().deltaTime();
  AdjustAimingSights();
  if (engine::Animator* a = animator.get())
    a->setFloat(kReloadSpeed, upgradeReloadFactor * static_cast<float>(upgradeReload) + 1);
  if (isfiring) engine::log().info("firing");
}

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

bool WeaponBase::firedFromInput() const {
  const bool fire = fireMode == FireMode::SEMI ? input().getButtonDown(kFire1) : input().getButton(kFire1);
  return fire && !isReloading;
}

void WeaponBase::AdjustAimingSights() {
  const bool aiming = input().getButton(kFire2) && !isReloading;
  const float step = std::clamp(time().deltaTime() * aimingSpeed, 0.0f, 1.0f);
  transform().localPosition = glm::mix(transform().localPosition, aiming ? aimPos : originalPos, step);
  if (WeaponBob* bob = weaponBob.get()) {
    bob->xOffset = aiming ? aimPos.x : bob->xInit;
    bob->yOffset = aiming ? aimPos.y : bob->yInit;
  }
  if (engine::FirstPersonController* c = controller.get()) c->isAiming = aiming;
}

// ---- the shot ----

void WeaponBase::shoot() {
  if (fireTimer < fireRate || !isEnabled) return;
  if (loadedBullets <= 0) {  // a click and a short block; nothing else changes
    startRoutine(DisableFire(kDryFireBlock));
    play(drySound);
    return;
  }
  if (SceneObject* s = sandi.get())
    if (auto* scope = s->getComponent<scopesandironsigh>()) scope->scopemechanic();
  for (int i = 0; i < pellets; ++i) firePellet();
  crossFade(hasLastFire && loadedBullets <= 1 ? kFireLast : kFire);
  spawnSmoke(scene(), gunSmoke, muzzlePoint);
  fireEffects();
  loadedBullets -= 1;  // one bullet per shot, whatever the number of pellets
  UpdateAmmoText();
  fireTimer = 0;
}

void WeaponBase::firePellet() {
  const SceneObject* origin = shootPoint.get();
  if (!origin) return;  // nowhere to cast from
  engine::RayHit hit;
  const Vec3 direction = CalculateSpread(spread, *origin);
  if (!engine::Physics::raycast(scene(), origin->transform().position(), direction, hit, range)) return;
  fireEffects();
  UpdateAmmoText();
  fireTimer = 0;
  HealthManager* health = hit.object->getComponent<HealthManager>();
  if (health)
    hitHealth(*health, hit);
  else
    hitSurface(hit);
  testHeadshot(health, hit);
}

void WeaponBase::hitHealth(HealthManager& health, const engine::RayHit& hit) {
  health.ApplyDamage(GetWeaponDamage());
  // Tested before the headshot bonus: a pellet whose bonus kills pays nothing itself.
  if (health.IsDead()) payKillReward(health, *hit.object, levelSystem, fundSystem, rewardText);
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

// A box collider with health counts as a head; gloo walls have none.
void WeaponBase::testHeadshot(HealthManager* health, const engine::RayHit& hit) {
  if (hit.collider->shape() != engine::ColliderShape::Box || !health || health->gloostair) return;
  health->health -= kHeadshotDamage;  // direct: past the damage factor, the referer and the dead test
  headshot();
  fireEffects();
  UpdateAmmoText();
  fireTimer = 0;
  if (hit.tag() == "Enemy") CreateBlood(hit.point);
}

void WeaponBase::fireEffects() {
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
  GiveRecoil();
  play(gunFireSound);
}

Vec3 WeaponBase::CalculateSpread(float inaccuracy, const SceneObject& trans) {
  if (input().getButton(kFire2)) inaccuracy /= 2;  // aiming steadies the shot
  return spreadDirection(random(), trans.transform().forward(), range, inaccuracy);
}

void WeaponBase::GiveRecoil() {
  const float r = std::max(0.0f, recoil - upgradeRecoilFactor * static_cast<float>(upgradeRecoil));
  if (engine::FirstPersonController* c = controller.get()) c->mouseLook.recoil = r;
}

void WeaponBase::headshot() {
  if (SceneObject* p = player.get())
    if (auto* board = p->getComponent<soundfilesmanage>()) board->headshotsound();
  hasshoths = true;  // a headshot while the marker shows does not restart its countdown
  setActive(headshotimg, true);
  hs = false;
}

void WeaponBase::CreateBlood(Vec3 position) { spawnBlood(scene(), blood, position); }

void WeaponBase::CreateRicochet(Vec3 position, Vec3 normal) { spawnRicochet(scene(), hitParticle, position, normal); }

void WeaponBase::OnCaseOut() { ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random()); }

engine::Routine WeaponBase::DisableFire(float duration) {
  isEnabled = false;
  co_await engine::seconds(duration);
  isEnabled = true;
}

// ---- reloading ----

void WeaponBase::StartReload() {
  if (isReloading || loadedBullets >= bulletsPerMag || bulletsLeft <= 0) return;
  isReloading = true;
  if (reloadType == ReloadType::MAGAZINE)
    crossFade(kReload);
  else
    crossFade(loadedBullets <= 0 ? kReloadStartEmpty : kReloadStart);
}

void WeaponBase::RefillAmmunitions() {
  // A magazine a pickup has filled past its size takes nothing, rather than handing bullets back.
  const int n = std::max(0, std::min(bulletsLeft, bulletsPerMag - loadedBullets));
  bulletsLeft -= n;
  loadedBullets += n;
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

void WeaponBase::OnAmmoInsertion() {
  isReloading = false;
  // A clip may insert once more than there are spare bullets or room: no bullet from nothing.
  if (bulletsLeft > 0 && loadedBullets < bulletsPerMag) {
    bulletsLeft -= 1;
    loadedBullets += 1;
  }
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

void WeaponBase::OnFirstAmmoInsert() { crossFade(bulletsLeft <= 0 ? kStand : kReloadStart); }

void WeaponBase::OnAfterInsert() {
  crossFade(loadedBullets < bulletsPerMag && bulletsLeft > 0 ? kReloadInsert : kReloadEnd);
}

// ---- drawing and putting away ----

void WeaponBase::Draw() { startRoutine(PrepareWeapon()); }

engine::Routine WeaponBase::PrepareWeapon() {
  co_await engine::endOfFrame();
  if (engine::Text* t = weaponNameText.get()) t->text = fmt::format("{}({})", weaponName, nameOf(weaponType));
  UpdateAmmoText();
  isEnabled = true;
  if (engine::Animator* a = animator.get()) a->play(std::string(kDraw));
  if (hasLastFire && loadedBullets <= 0) setIsEmpty(true);
}

void WeaponBase::Unload() {
  isReloading = false;
  isEnabled = false;
  object().setActive(false);
}

void WeaponBase::InitAmmo() {
  bulletsLeft = startBullets;
  loadedBullets = bulletsPerMag;
}

void WeaponBase::UpdateAmmoText() {
  if (engine::Text* t = weaponAmmoText.get()) t->text = fmt::format("{} / {}", loadedBullets, bulletsLeft);
}

// ---- helpers ----

void WeaponBase::play(const Ref<engine::AudioClip>& clip) {
  if (SoundManager* s = soundManager.get()) s->Play(clip);
}

void WeaponBase::crossFade(std::string_view state) {
  if (engine::Animator* a = animator.get()) a->crossFade(state, kFade);
}

void WeaponBase::setIsEmpty(bool empty) {
  if (engine::Animator* a = animator.get()) a->setBool(kIsEmpty, empty);
}

}  // namespace isledrop
