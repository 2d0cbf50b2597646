#include "weapons/firearm.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/player.h"
#include "core/registries.h"
#include "core/sound_manager.h"
#include "core/widget_lookup.h"
#include "platform/animation/animator.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "weapons/shot_effects.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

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

constexpr float kFade = 0.01f;         // seconds of every cross-fade
constexpr float kDryFireBlock = 0.3f;  // seconds an empty click blocks the trigger

}  // namespace

// ---- set-up and the shared frame steps ----

void Firearm::setUp() {
  animator = getComponent<engine::Animator>();
  weaponBob = getComponent<WeaponBob>();
  InitAmmo();  // whatever the scene data gave these two
  originalPos = transform().localPosition;
  crosshair = engine::componentOn<engine::Image>(scene().find("Crosshair"));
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

// Shots come only from calls of shoot; the fire input here only holds a reload back.
void Firearm::reloadOnInput() {
  if (input().getButtonDown(kReloadInput) && !firedFromInput()) StartReload();
}

bool Firearm::firedFromInput() const {
  const bool fire = fireMode == FireMode::SEMI ? input().getButtonDown(kFire1) : input().getButton(kFire1);
  return fire && !isReloading;
}

void Firearm::countFireTimer() {
  if (fireTimer < fireRate) fireTimer += time().deltaTime();
}

void Firearm::setReloadSpeed() {
  if (engine::Animator* a = animator.get())
    a->setFloat(kReloadSpeed, upgradeReloadFactor * static_cast<float>(upgradeReload) + 1);
}

void Firearm::AdjustAimingSights() {
  const bool aiming = input().getButton(kFire2) && !isReloading;
  const float step = std::clamp(time().deltaTime() * aimingSpeed, 0.0f, 1.0f);
  transform().localPosition = glm::mix(transform().localPosition, aiming ? aimPos : originalPos, step);
  if (WeaponBob* bob = weaponBob.get()) {
    if (aiming) {
      bob->xOffset = aimPos.x;
      bob->yOffset = aimPos.y;
    } else {
      bob->Reset();
    }
  }
  if (engine::FirstPersonController* c = controller.get()) c->isAiming = aiming;
}

// ---- the shot ----

bool Firearm::readyToShoot() {
  if (fireTimer < fireRate || !isEnabled) return false;
  if (loadedBullets <= 0) {  // a click and a short block; nothing else changes
    startRoutine(DisableFire(kDryFireBlock));
    play(drySound);
    return false;
  }
  return true;
}

void Firearm::finishShot(float fireTimerAfter) {
  crossFade(hasLastFire && loadedBullets <= 1 ? kFireLast : kFire);
  spawnSmoke(scene(), gunSmoke, muzzlePoint);
  fireEffects();
  loadedBullets -= 1;  // one bullet per shot, whatever the number of pellets
  UpdateAmmoText();
  fireTimer = fireTimerAfter;
}

void Firearm::fireEffects() {
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
  GiveRecoil();
  play(gunFireSound);
}

Vec3 Firearm::CalculateSpread(float inaccuracy, const SceneObject& trans) {
  if (input().getButton(kFire2)) inaccuracy /= 2;  // aiming steadies the shot
  return spreadDirection(random(), trans.transform().forward(), range, inaccuracy);
}

void Firearm::GiveRecoil() {
  const float r = std::max(0.0f, recoil - upgradeRecoilFactor * static_cast<float>(upgradeRecoil));
  if (engine::FirstPersonController* c = controller.get()) c->mouseLook.recoil = r;
}

void Firearm::CreateRicochet(Vec3 position, Vec3 normal) { spawnRicochet(scene(), hitParticle, position, normal); }

void Firearm::OnCaseOut() { ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random()); }

engine::Routine Firearm::DisableFire(float duration) {
  isEnabled = false;
  co_await engine::seconds(duration);
  // A death handled meanwhile has disabled the weapon for good; the end of a click must not undo it.
  if (!heldByDeadPlayer()) isEnabled = true;
}

bool Firearm::heldByDeadPlayer() const {
  const Player* holder = object().getComponentInParent<Player>();
  return holder && holder->isDestroyed;
}

// ---- reloading ----

void Firearm::StartReload() {
  if (isReloading || loadedBullets >= bulletsPerMag || bulletsLeft <= 0) return;
  isReloading = true;
  if (reloadType == ReloadType::MAGAZINE)
    crossFade(kReload);
  else
    crossFade(loadedBullets <= 0 ? kReloadStartEmpty : kReloadStart);
}

void Firearm::RefillAmmunitions() {
  // A magazine a pickup has filled past its size takes nothing, rather than handing bullets back.
  const int n = std::max(0, std::min(bulletsLeft, bulletsPerMag - loadedBullets));
  bulletsLeft -= n;
  loadedBullets += n;
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

void Firearm::OnAmmoInsertion() {
  isReloading = false;
  // A clip may insert once more than there are spare bullets or room: no bullet from nothing.
  if (bulletsLeft > 0 && loadedBullets < bulletsPerMag) {
    bulletsLeft -= 1;
    loadedBullets += 1;
  }
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

void Firearm::OnFirstAmmoInsert() { crossFade(bulletsLeft <= 0 ? kStand : kReloadStart); }

void Firearm::OnAfterInsert() {
  crossFade(loadedBullets < bulletsPerMag && bulletsLeft > 0 ? kReloadInsert : kReloadEnd);
}

// ---- drawing and putting away ----

void Firearm::Draw() { startRoutine(PrepareWeapon()); }

engine::Routine Firearm::PrepareWeapon() {
  co_await engine::endOfFrame();
  if (engine::Text* t = weaponNameText.get()) t->text = fmt::format("{}({})", weaponName, nameOf(weaponType));
  UpdateAmmoText();
  isEnabled = true;
  if (engine::Animator* a = animator.get()) a->play(std::string(kDraw));
  if (hasLastFire && loadedBullets <= 0) setIsEmpty(true);
}

void Firearm::Unload() {
  isReloading = false;
  isEnabled = false;
  object().setActive(false);
}

void Firearm::InitAmmo() {
  bulletsLeft = startBullets;
  loadedBullets = bulletsPerMag;
}

void Firearm::UpdateAmmoText() {
  if (engine::Text* t = weaponAmmoText.get()) t->text = fmt::format("{} / {}", loadedBullets, bulletsLeft);
}

// ---- helpers ----

void Firearm::play(const engine::Ref<engine::AudioClip>& clip) {
  if (SoundManager* s = soundManager.get()) s->Play(clip);
}

void Firearm::crossFade(std::string_view state) {
  if (engine::Animator* a = animator.get()) a->crossFade(state, kFade);
}

void Firearm::setIsEmpty(bool empty) {
  if (engine::Animator* a = animator.get()) a->setBool(kIsEmpty, empty);
}

}  // namespace isledrop
