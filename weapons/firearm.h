#pragma once
// What every hand-held gun shares, the player's and the bots' copies alike: its ammunition,
// the gate and the tail of a shot, the spread, the shot effects, the reload animations and
// their events, the slide to the aiming position, drawing and putting away, and the name and
// ammunition texts. Each gun says what one pellet does and when its steps run.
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
class Text;
}  // namespace engine

namespace isledrop {

class FundSystem;
class LevelSystem;
class PrefabManager;
class RewardText;
class SoundManager;
class SpriteManager;
class WeaponBob;

class Firearm : public engine::Component {
 public:
  std::string weaponName;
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
  engine::Ref<RewardText> rewardText;
  engine::Ref<engine::Text> weaponNameText;
  engine::Ref<engine::Text> weaponAmmoText;
  engine::Vec3 aimPos{0, 0, 0};  // local position while aiming
  float aimingSpeed = 8;
  engine::Ref<FundSystem> fundSystem;
  engine::Ref<LevelSystem> levelSystem;
  engine::Ref<engine::AudioClip> drySound;
  engine::Ref<engine::AudioClip> gunFireSound;
  engine::Ref<engine::FirstPersonController> controller;
  engine::Ref<engine::SceneObject> hitParticle;   // template: spark at a hit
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

  virtual void shoot() = 0;
  void StartReload();
  void RefillAmmunitions();
  void Draw();
  engine::Routine PrepareWeapon();
  void Unload();
  void InitAmmo();
  void UpdateAmmoText();
  float GetWeaponDamage() const { return damage + upgradeDamageFactor * static_cast<float>(upgradeDamage); }
  void GiveRecoil();
  void CreateRicochet(engine::Vec3 position, engine::Vec3 normal);
  void AdjustAimingSights();
  // One pellet's direction from `trans`; its length carries no meaning.
  engine::Vec3 CalculateSpread(float inaccuracy, const engine::SceneObject& trans);
  engine::Routine DisableFire(float duration);

  // Animation events of the weapon's clips.
  void OnCaseOut();
  void OnMagIn() { RefillAmmunitions(); }
  void OnAmmoInsertion();
  void OnFirstAmmoInsert();
  void OnBeforeInsert() { isReloading = true; }
  void OnAfterInsert();
  void OnReloadEnd() { isReloading = false; }

 protected:
  // The set-up before the first frame: own animator and bob, ammunition, rest position,
  // crosshair, registries and sprites, and the interface texts.
  void setUp();
  // The steps of a frame every gun shares.
  void reloadOnInput();
  void countFireTimer();
  void setReloadSpeed();
  // The gate of a shot: false while the timer runs or the gun is disabled; an empty
  // magazine clicks and blocks the trigger briefly.
  bool readyToShoot();
  // After the rays: the fire state, smoke, flash, recoil and sound, one bullet spent.
  void finishShot(float fireTimerAfter);
  void fireEffects();
  void play(const engine::Ref<engine::AudioClip>& clip);
  void crossFade(std::string_view state);

 private:
  bool firedFromInput() const;
  void setIsEmpty(bool empty);
  bool heldByDeadPlayer() const;
};

}  // namespace isledrop
