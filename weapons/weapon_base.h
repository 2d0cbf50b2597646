#pragma once
// The player's hand-held firearm: its ammunition, one shot per call of `shoot` with one
// physics ray per pellet, damage, headshots and kill rewards, the effects of a shot, the
// reload animations and their events, the slide to the aiming position, and the weapon's
// name and ammunition texts.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "weapons/weapon_types.h"

namespace engine {
class Animator;
class Button;
class FirstPersonController;
class Image;
class ParticleSystem;
class RawImage;
class Text;
struct RayHit;
}  // namespace engine

namespace isledrop {

class FundSystem;
class HealthManager;
class LevelSystem;
class PrefabManager;
class RewardText;
class SoundManager;
class SpriteManager;
class WeaponBob;

class WeaponBase : public engine::Component {
 public:
  std::string weaponName;
  bool isfiring = false;  // the weapon's own on-screen button is held; only logged
  WeaponType weaponType = WeaponType::PISTOL;
  ReloadType reloadType = ReloadType::MAGAZINE;
  CrosshairType crosshairType = CrosshairType::CROSS;
  FireMode fireMode = FireMode::AUTO;  // decides when the reload input is honoured
  float damage = 17;                   // per pellet
  float fireRate = 0.1f;               // minimum seconds between two shots
  float range = 100;                   // ray length; a longer one also narrows the spread
  int bulletsPerMag = 30;
  int bulletsLeft = 45;   // spare bullets outside the magazine
  int startBullets = 45;  // spare bullets given before the first frame
  int loadedBullets = 0;
  int pellets = 1;  // rays per shot
  float spread = 0;
  float bulletEjectingSpeed = 5;
  bool hasLastFire = false;  // the controller has "FPSHand|FireLast" and the "IsEmpty" flag
  float recoil = 0;          // handed to the look per shot
  engine::Ref<engine::Button> button;
  float fr = 0;
  engine::Ref<RewardText> rewardText;
  engine::Ref<engine::Text> weaponNameText;
  engine::Ref<engine::Text> weaponAmmoText;
  engine::Ref<engine::RawImage> gunimg;
  engine::Ref<engine::RawImage> gunimg1;
  engine::Ref<engine::Texture> tett;  // the icon the loot shows in the weapon slot
  engine::Vec3 aimPos{0, 0, 0};       // local position while aiming
  float aimingSpeed = 8;
  engine::Ref<FundSystem> fundSystem;
  engine::Ref<LevelSystem> levelSystem;
  engine::Ref<engine::AudioClip> drySound;
  engine::Ref<engine::AudioClip> gunFireSound;
  engine::Ref<engine::FirstPersonController> controller;
  engine::Ref<engine::SceneObject> hitParticle;   // template: spark or blood puff at a hit
  engine::Ref<engine::SceneObject> bulletImpact;  // template: hole on surfaces without health
  engine::Ref<engine::SceneObject> gunSmoke;      // template
  engine::Ref<engine::SceneObject> emptyCase;     // template with a rigid body
  engine::Ref<SoundManager> soundManager;
  engine::Ref<engine::SceneObject> shootPoint;      // origin and forward axis of the rays
  engine::Ref<engine::SceneObject> muzzlePoint;     // where the smoke appears
  engine::Ref<engine::SceneObject> caseSpawnPoint;  // its right axis throws the cases
  engine::Ref<engine::ParticleSystem> muzzleflash;
  float upgradeDamageFactor = 1;
  int upgradeDamage = 0;
  float upgradeMagFactor = 1;
  int upgradeMag = 0;
  float upgradeMaxAmmoFactor = 1;
  int upgradeMaxAmmo = 0;
  float upgradeRangeFactor = 1;
  int upgradeRange = 0;
  float upgradeRecoilFactor = 1;
  int upgradeRecoil = 0;
  float upgradeReloadFactor = 1;
  int upgradeReload = 0;
  float upgradeSteadyFactor = 1;
  int upgradeSteady = 0;
  engine::Ref<engine::Animator> animator;
  float fireTimer = 0;  // seconds since the last shot, counted up to fireRate
  bool isReloading = false;
  bool isEnabled = true;  // the weapon may fire
  engine::Vec3 originalPos{0, 0, 0};
  engine::Ref<engine::Image> crosshair;
  engine::Ref<PrefabManager> prefabManager;
  engine::Ref<SpriteManager> spriteManager;
  engine::Ref<engine::Sprite> crosshairCross;
  engine::Ref<engine::Sprite> crosshairCrossAim;
  engine::Ref<engine::Sprite> crosshairCircle;
  engine::Ref<engine::Sprite> crosshairCircleAim;
  engine::Ref<WeaponBob> weaponBob;
  engine::Ref<engine::SceneObject> sandi;   // looked up every frame: the scope component
  engine::Ref<engine::SceneObject> player;  // looked up every frame: "remy" and its sound board
  engine::Ref<engine::SceneObject> headshotimg;
  float hsc = 2;                           // seconds left of the headshot marker
  bool hs = false;                         // the marker stays hidden
  bool hasshoths = false;                  // the marker countdown runs
  engine::Ref<engine::SceneObject> blood;  // template: blood at hits on enemies

  void shoot();
  void StartReload();
  void RefillAmmunitions();
  void Draw();
  engine::Routine PrepareWeapon();
  void Unload();
  void InitAmmo();
  void UpdateAmmoText();
  float GetWeaponDamage() const { return damage + upgradeDamageFactor * static_cast<float>(upgradeDamage); }
  void GiveRecoil();
  void headshot();
  void CreateRicochet(engine::Vec3 position, engine::Vec3 normal);
  void CreateBlood(engine::Vec3 position);
  void AdjustAimingSights();
  // One pellet's direction from `trans`; its length carries no meaning.
  engine::Vec3 CalculateSpread(float inaccuracy, const engine::SceneObject& trans);
  engine::Routine DisableFire(float duration);
  void PointerDown() { isfiring = true; }
  void PointerUp() { isfiring = false; }

  // Animation events of the weapon's clips.
  void OnCaseOut();
  void OnMagIn() { RefillAmmunitions(); }
  void OnAmmoInsertion();
  void OnFirstAmmoInsert();
  void OnBeforeInsert() { isReloading = true; }
  void OnAfterInsert();
  void OnReloadEnd() { isReloading = false; }

  void start() override;
  void update() override;

 private:
  void firePellet();
  void hitHealth(HealthManager& health, const engine::RayHit& hit);
  void hitSurface(const engine::RayHit& hit);
  void testHeadshot(HealthManager* health, const engine::RayHit& hit);
  void fireEffects();
  void countDownHeadshotMarker();
  bool firedFromInput() const;
  void play(const engine::Ref<engine::AudioClip>& clip);
  void crossFade(std::string_view state);
  void setIsEmpty(bool empty);
};

}  // namespace isledrop
