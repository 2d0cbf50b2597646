/*
 * Keeps the state that guns share: bullet counts, a fire timer, and flags for being enabled and
 * reloading. A shot is a sequence: readyToShoot decides, the concrete gun casts its rays, and
 * finishShot plays the effects, takes one bullet and restarts the timer. A reload is split in the
 * same way: StartReload only sets the flag and picks an animation, and the bullets move later, in
 * RefillAmmunitions or OnAmmoInsertion. The references and starting ammunition come from setUp,
 * and Draw is what enables the gun and fills the on-screen texts.
 */
#include "weapons/firearm.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/fund_system.h"
#include "core/level_system.h"
#include "core/player.h"
#include "core/registries.h"
#include "core/reward_text.h"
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

// Animator state names. They must match the states of the hand animations exactly, since they are
// passed on as plain text.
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
  // Either component may be absent; the code that uses these references tests them first.
  animator = getComponent<engine::Animator>();
  weaponBob = getComponent<WeaponBob>();
  InitAmmo();  // whatever the scene data gave these two
  // Has to be read before any aiming moves the transform, because AdjustAimingSights slides the
  // gun back to this position.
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

// In SEMI mode only the frame of the press counts as firing; in any other mode the button counts
// for as long as it is held, so a reload press is ignored until it is released. During a reload
// this returns false, but StartReload then refuses by itself.
bool Firearm::firedFromInput() const {
  const bool fire = fireMode == FireMode::SEMI ? input().getButtonDown(kFire1) : input().getButton(kFire1);
  return fire && !isReloading;
}

// Stops counting once fireRate is reached and may pass it by part of a frame. From 0, with a
// fireRate of 0.1 and frames of 0.04 s, it goes 0.04, 0.08, 0.12 and stays there.
void Firearm::countFireTimer() {
  if (fireTimer < fireRate) fireTimer += time().deltaTime();
}

// The added 1 is the speed of a gun without upgrades; without it, level 0 would give a speed of 0.
// A factor of 0.1 at level 3 gives 1.3.
void Firearm::setReloadSpeed() {
  if (engine::Animator* a = animator.get())
    a->setFloat(kReloadSpeed, upgradeReloadFactor * static_cast<float>(upgradeReload) + 1);
}

void Firearm::AdjustAimingSights() {
  // A reload overrides the aim button, so the gun slides back to its rest position even while the
  // button is held.
  const bool aiming = input().getButton(kFire2) && !isReloading;
  // The step is a share of the distance still left, so the slide slows as it nears its target. At
  // 0.02 s and a speed of 10 it is 0.2, leaving 0.8 and then 0.64 of the way. The upper clamp
  // makes a very long frame land on the target rather than beyond it.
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
  // Written every frame, false included, so the controller drops out of aiming as soon as a reload
  // begins.
  if (engine::FirstPersonController* c = controller.get()) c->isAiming = aiming;
}

// ---- the shot ----

bool Firearm::readyToShoot() {
  // This test comes before the ammunition check, so a gun that is still blocked makes no click. A
  // timer exactly equal to fireRate lets the shot through.
  if (fireTimer < fireRate || !isEnabled) return false;
  if (loadedBullets <= 0) {  // a click and a short block; nothing else changes
    startRoutine(DisableFire(kDryFireBlock));
    play(drySound);
    return false;
  }
  return true;
}

void Firearm::finishShot(float fireTimerAfter) {
  // The count still includes the bullet being fired, so 1 means this shot empties the magazine.
  // Moving the subtraction above this line would play the last-shot animation one bullet early.
  crossFade(hasLastFire && loadedBullets <= 1 ? kFireLast : kFire);
  spawnSmoke(scene(), gunSmoke, muzzlePoint);
  fireEffects();
  loadedBullets -= 1;  // one bullet per shot, whatever the number of pellets
  UpdateAmmoText();
  // The caller chooses where the count restarts: 0 makes the next shot wait the whole fireRate,
  // while a value of fireRate or more makes it wait for nothing.
  fireTimer = fireTimerAfter;
}

// Touches neither the bullets nor the timer; finishShot handles those.
void Firearm::fireEffects() {
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
  GiveRecoil();
  play(gunFireSound);
}

Vec3 Firearm::CalculateSpread(float inaccuracy, const SceneObject& trans) {
  // Changes only the local copy, so the gun's spread field keeps its value: a spread of 0.1
  // becomes 0.05 for this ray. The button alone decides, so this holds during a reload too.
  if (input().getButton(kFire2)) inaccuracy /= 2;  // aiming steadies the shot
  return spreadDirection(random(), trans.transform().forward(), range, inaccuracy);
}

void Firearm::GiveRecoil() {
  // The floor at 0 keeps high levels from turning the recoil negative: a recoil of 2 with a factor
  // of 0.5 at level 5 would otherwise give -0.5.
  const float r = std::max(0.0f, recoil - upgradeRecoilFactor * static_cast<float>(upgradeRecoil));
  // Assigned rather than added, so quick shots do not pile up recoil here.
  if (engine::FirstPersonController* c = controller.get()) c->mouseLook.recoil = r;
}

void Firearm::CreateRicochet(Vec3 position, Vec3 normal) { spawnRicochet(scene(), hitParticle, position, normal); }

void Firearm::OnCaseOut() { ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random()); }

// Lowers the flag that readyToShoot tests first, so trigger calls made during the wait neither
// click again nor start a second wait.
engine::Routine Firearm::DisableFire(float duration) {
  isEnabled = false;
  co_await engine::seconds(duration);
  // A death handled meanwhile has disabled the weapon for good; the end of a click must not undo it.
  if (!heldByDeadPlayer()) isEnabled = true;
}

// A gun with no Player among its parents counts as not held by a dead one, so the end of a click
// enables it again.
bool Firearm::heldByDeadPlayer() const {
  const Player* holder = object().getComponentInParent<Player>();
  return holder && holder->isDestroyed;
}

// ---- reloading ----

void Firearm::StartReload() {
  // Refuses a second reload on top of a running one, a magazine that is already full and a gun
  // without spare bullets. The comparison is >= because a magazine can hold more than its size.
  if (isReloading || loadedBullets >= bulletsPerMag || bulletsLeft <= 0) return;
  // No bullet moves yet. While the flag is set the sights stay down and the fire input is not
  // counted.
  isReloading = true;
  // A magazine reload is a single animation. The other kind begins with a start animation, chosen
  // by whether the magazine is empty, and continues through the insert methods below.
  if (reloadType == ReloadType::MAGAZINE)
    crossFade(kReload);
  else
    crossFade(loadedBullets <= 0 ? kReloadStartEmpty : kReloadStart);
}

// Moves as many spare bullets as fit, all at once, so the total of the two counts stays the same.
// With a magazine of 30, 12 loaded and 10 spare, it takes min(10, 18) = 10, leaving 22 loaded and
// none spare. With 35 loaded the room is -5, which becomes 0.
void Firearm::RefillAmmunitions() {
  // A magazine a pickup has filled past its size takes nothing, rather than handing bullets back.
  const int n = std::max(0, std::min(bulletsLeft, bulletsPerMag - loadedBullets));
  bulletsLeft -= n;
  loadedBullets += n;
  // Only guns marked hasLastFire have this animator flag, so the others must not set it.
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

void Firearm::OnAmmoInsertion() {
  // Cleared at every insertion and not just at the last one, so between two bullets the player can
  // already aim again and the fire input counts.
  isReloading = false;
  // A clip may insert once more than there are spare bullets or room: no bullet from nothing.
  if (bulletsLeft > 0 && loadedBullets < bulletsPerMag) {
    // Both counts change together by one. With a magazine of 8, 7 loaded and 1 spare, the first
    // call gives 8 and 0, and a further call changes nothing.
    bulletsLeft -= 1;
    loadedBullets += 1;
  }
  if (hasLastFire) setIsEmpty(false);
  UpdateAmmoText();
}

// With no spare bullets left the hands go back to standing. Otherwise the ordinary start animation
// plays, even if the reload began with the empty one.
void Firearm::OnFirstAmmoInsert() { crossFade(bulletsLeft <= 0 ? kStand : kReloadStart); }

// Repeats the insert animation until the magazine is full or the spares run out. With a size of 8,
// 5 loaded and 2 spare it picks the insert; after one insertion (6 and 1) it does so again, and
// after the next (7 and 0) it picks the end.
void Firearm::OnAfterInsert() {
  crossFade(loadedBullets < bulletsPerMag && bulletsLeft > 0 ? kReloadInsert : kReloadEnd);
}

// ---- drawing and putting away ----

void Firearm::Draw() { startRoutine(PrepareWeapon()); }

// The work waits for the end of the frame, so a setUp that runs earlier in the same frame has
// already found the texts and the animator. A gun that was disabled cannot fire before then.
engine::Routine Firearm::PrepareWeapon() {
  co_await engine::endOfFrame();
  if (engine::Text* t = weaponNameText.get()) t->text = fmt::format("{}({})", weaponName, nameOf(weaponType));
  // Guns look up their name and count texts by the same paths, so the drawn gun has to write its
  // own values over those of the previous one.
  UpdateAmmoText();
  isEnabled = true;
  if (engine::Animator* a = animator.get()) a->play(std::string(kDraw));
  // This only raises the flag; RefillAmmunitions and OnAmmoInsertion lower it again.
  if (hasLastFire && loadedBullets <= 0) setIsEmpty(true);
}

void Firearm::Unload() {
  // Abandons a reload under way. Bullets already inserted stay in the magazine and the rest remain
  // spare. If the flag stayed set, StartReload would refuse after the next draw.
  isReloading = false;
  isEnabled = false;
  object().setActive(false);
}

// The full magazine comes on top of the spare bullets: a size of 30 and a startBullets of 90 give
// 120 in all. The text is not refreshed here.
void Firearm::InitAmmo() {
  bulletsLeft = startBullets;
  loadedBullets = bulletsPerMag;
}

// Nothing in this code refreshes the text every frame, so any method that changes a count during
// play has to call this afterwards. With 12 loaded and 90 spare it reads "12 / 90".
void Firearm::UpdateAmmoText() {
  if (engine::Text* t = weaponAmmoText.get()) t->text = fmt::format("{} / {}", loadedBullets, bulletsLeft);
}

// ---- helpers ----

void Firearm::play(const engine::Ref<engine::AudioClip>& clip) {
  // A gun without a sound manager stays silent, and the rest of its shot goes on.
  if (SoundManager* s = soundManager.get()) s->Play(clip);
}

void Firearm::crossFade(std::string_view state) {
  if (engine::Animator* a = animator.get()) a->crossFade(state, kFade);
}

void Firearm::setIsEmpty(bool empty) {
  if (engine::Animator* a = animator.get()) a->setBool(kIsEmpty, empty);
}

// The quoted names are the registry's keys and are independent of the C++ identifiers, so changing
// a string changes the key by which a field or operation is found. The insertion steps are
// registered as operations because no method here calls them.
void registerFirearmTypes(engine::TypeRegistry& registry) {
  registry.add<Firearm>("Firearm")
      .field("weaponName", &Firearm::weaponName, "shown in the name text")
      .field("weaponType", &Firearm::weaponType, "shown in the name text by its enumerator")
      .field("reloadType", &Firearm::reloadType, "chooses the reload animation")
      .field("crosshairType", &Firearm::crosshairType, "carried; nothing applies it")
      .field("fireMode", &Firearm::fireMode, "decides when the reload input is honoured")
      .field("damage", &Firearm::damage, "per pellet, before the upgrade")
      .field("fireRate", &Firearm::fireRate, "minimum seconds between two shots")
      .field("range", &Firearm::range, "ray length, m; a longer one also narrows the spread")
      .field("bulletsPerMag", &Firearm::bulletsPerMag, "magazine size")
      .field("bulletsLeft", &Firearm::bulletsLeft, "spare bullets outside the magazine")
      .field("startBullets", &Firearm::startBullets, "spare bullets given before the first frame")
      .field("loadedBullets", &Firearm::loadedBullets, "bullets in the magazine; a full one before the first frame")
      .field("pellets", &Firearm::pellets, "rays per shot")
      .field("spread", &Firearm::spread, "inaccuracy, 0 (exact) to 1")
      .field("bulletEjectingSpeed", &Firearm::bulletEjectingSpeed, "speed of an ejected case, m/s")
      .field("hasLastFire", &Firearm::hasLastFire, "the controller has \"FPSHand|FireLast\" and the \"IsEmpty\" flag")
      .field("recoil", &Firearm::recoil, "handed to the look per shot, degrees per second")
      .field("button", &Firearm::button, "carried, not read")
      .field("rewardText", &Firearm::rewardText, "the kill-reward popup")
      .field("weaponNameText", &Firearm::weaponNameText, "looked up before the first frame")
      .field("weaponAmmoText", &Firearm::weaponAmmoText, "looked up before the first frame")
      .field("aimPos", &Firearm::aimPos, "local position while aiming")
      .field("aimingSpeed", &Firearm::aimingSpeed, "a frame slides dt times this of the way, at most all of it")
      .field("fundSystem", &Firearm::fundSystem, "receives kill funds")
      .field("levelSystem", &Firearm::levelSystem, "receives kill experience")
      .field("drySound", &Firearm::drySound, "the click of an empty magazine")
      .field("gunFireSound", &Firearm::gunFireSound, "the shot")
      .field("controller", &Firearm::controller, "takes the aiming flag and the recoil")
      .field("hitParticle", &Firearm::hitParticle, "template: spark at a hit")
      .field("bulletImpact", &Firearm::bulletImpact, "template: hole on surfaces without health")
      .field("gunSmoke", &Firearm::gunSmoke, "template: smoke at the muzzle per shot")
      .field("emptyCase", &Firearm::emptyCase, "template of an ejected case, with a rigid body")
      .field("soundManager", &Firearm::soundManager, "plays the weapon's sounds")
      .field("shootPoint", &Firearm::shootPoint, "origin and forward axis of the rays")
      .field("muzzlePoint", &Firearm::muzzlePoint, "where the smoke appears")
      .field("caseSpawnPoint", &Firearm::caseSpawnPoint, "where cases appear; its right axis throws them")
      .field("muzzleflash", &Firearm::muzzleflash, "played by every fire effect")
      .field("upgradeDamageFactor", &Firearm::upgradeDamageFactor, "damage added per damage level")
      .field("upgradeDamage", &Firearm::upgradeDamage, "damage level, raised by the shop")
      .field("upgradeMagFactor", &Firearm::upgradeMagFactor, "carried, not read")
      .field("upgradeMag", &Firearm::upgradeMag, "carried, not read")
      .field("upgradeMaxAmmoFactor", &Firearm::upgradeMaxAmmoFactor, "carried, not read")
      .field("upgradeMaxAmmo", &Firearm::upgradeMaxAmmo, "carried, not read")
      .field("upgradeRangeFactor", &Firearm::upgradeRangeFactor, "carried, not read")
      .field("upgradeRange", &Firearm::upgradeRange, "carried, not read")
      .field("upgradeRecoilFactor", &Firearm::upgradeRecoilFactor, "recoil taken off per recoil level")
      .field("upgradeRecoil", &Firearm::upgradeRecoil, "recoil level, raised by the shop")
      .field("upgradeReloadFactor", &Firearm::upgradeReloadFactor, "reload speed added per reload level")
      .field("upgradeReload", &Firearm::upgradeReload, "reload level, raised by the shop")
      .field("upgradeSteadyFactor", &Firearm::upgradeSteadyFactor, "carried, not read")
      .field("upgradeSteady", &Firearm::upgradeSteady, "carried, not read")
      .field("animator", &Firearm::animator, "its own hand animations, taken before the first frame")
      .field("fireTimer", &Firearm::fireTimer, "seconds since the last shot, counted up to fireRate")
      .field("isReloading", &Firearm::isReloading, "a reload is under way")
      .field("isEnabled", &Firearm::isEnabled, "the weapon may fire")
      .field("originalPos", &Firearm::originalPos, "local rest position, taken before the first frame")
      .field("crosshair", &Firearm::crosshair, "the image of \"Crosshair\"; nothing changes it")
      .field("prefabManager", &Firearm::prefabManager, "looked up before the first frame; not used further")
      .field("spriteManager", &Firearm::spriteManager, "the source of the crosshair sprites")
      .field("crosshairCross", &Firearm::crosshairCross, "sprite \"Crosshair_Default\" from the sprite registry")
      .field("crosshairCrossAim", &Firearm::crosshairCrossAim,
             "sprite \"Crosshair_Default_Aim\" from the sprite registry")
      .field("crosshairCircle", &Firearm::crosshairCircle, "sprite \"Crosshair_Circle\" from the sprite registry")
      .field("crosshairCircleAim", &Firearm::crosshairCircleAim,
             "sprite \"Crosshair_Circle_Aim\" from the sprite registry")
      .field("weaponBob", &Firearm::weaponBob, "its own bob, taken before the first frame")
      .op("shoot", &Firearm::shoot)
      .op("StartReload", &Firearm::StartReload)
      .op("RefillAmmunitions", &Firearm::RefillAmmunitions)
      .op("Draw", &Firearm::Draw)
      .op("PrepareWeapon", &Firearm::PrepareWeapon)
      .op("Unload", &Firearm::Unload)
      .op("InitAmmo", &Firearm::InitAmmo)
      .op("UpdateAmmoText", &Firearm::UpdateAmmoText)
      .op("GiveRecoil", &Firearm::GiveRecoil)
      .op("AdjustAimingSights", &Firearm::AdjustAimingSights)
      .op("DisableFire", &Firearm::DisableFire)
      .op("OnCaseOut", &Firearm::OnCaseOut)
      .op("OnMagIn", &Firearm::OnMagIn)
      .op("OnAmmoInsertion", &Firearm::OnAmmoInsertion)
      .op("OnFirstAmmoInsert", &Firearm::OnFirstAmmoInsert)
      .op("OnBeforeInsert", &Firearm::OnBeforeInsert)
      .op("OnAfterInsert", &Firearm::OnAfterInsert)
      .op("OnReloadEnd", &Firearm::OnReloadEnd);
}

}  // namespace isledrop
