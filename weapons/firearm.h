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
  std::string weaponName;                              // shown in the name text
  WeaponType weaponType = WeaponType::PISTOL;          // shown in the name text by its enumerator
  ReloadType reloadType = ReloadType::MAGAZINE;        // chooses the reload animation
  CrosshairType crosshairType = CrosshairType::CROSS;  // carried; nothing applies it
  FireMode fireMode = FireMode::AUTO;                  // decides when the reload input is honoured
  float damage = 17;                                   // per pellet, before the upgrade
  float fireRate = 0.1f;                               // minimum seconds between two shots
  float range = 100;                                   // ray length, m; a longer one also narrows the spread
  int bulletsPerMag = 30;                              // magazine size
  int bulletsLeft = 45;                                // spare bullets outside the magazine
  int startBullets = 45;                               // spare bullets given before the first frame
  int loadedBullets = 0;                               // bullets in the magazine; a full one before the first frame
  int pellets = 1;                                     // rays per shot
  float spread = 0;                                    // inaccuracy, 0 (exact) to 1
  float bulletEjectingSpeed = 5;                       // speed of an ejected case, m/s
  bool hasLastFire = false;                            // the controller has "FPSHand|FireLast" and the "IsEmpty" flag
  float recoil = 0;                                    // handed to the look per shot, degrees per second
  engine::Ref<engine::Button> button;                  // carried, not read
  engine::Ref<RewardText> rewardText;                  // the kill-reward popup
  engine::Ref<engine::Text> weaponNameText;            // looked up before the first frame
  engine::Ref<engine::Text> weaponAmmoText;            // looked up before the first frame
  engine::Vec3 aimPos{0, 0, 0};                        // local position while aiming
  float aimingSpeed = 8;                               // a frame slides dt times this of the way, at most all of it
  engine::Ref<FundSystem> fundSystem;                  // receives kill funds
  engine::Ref<LevelSystem> levelSystem;                // receives kill experience
  engine::Ref<engine::AudioClip> drySound;             // the click of an empty magazine
  engine::Ref<engine::AudioClip> gunFireSound;         // the shot
  engine::Ref<engine::FirstPersonController> controller;  // takes the aiming flag and the recoil
  engine::Ref<engine::SceneObject> hitParticle;           // template: spark at a hit
  engine::Ref<engine::SceneObject> bulletImpact;          // template: hole on surfaces without health
  engine::Ref<engine::SceneObject> gunSmoke;              // template: smoke at the muzzle per shot
  engine::Ref<engine::SceneObject> emptyCase;             // template of an ejected case, with a rigid body
  engine::Ref<SoundManager> soundManager;                 // plays the weapon's sounds
  engine::Ref<engine::SceneObject> shootPoint;            // origin and forward axis of the rays
  engine::Ref<engine::SceneObject> muzzlePoint;           // where the smoke appears
  engine::Ref<engine::SceneObject> caseSpawnPoint;        // where cases appear; its right axis throws them
  engine::Ref<engine::ParticleSystem> muzzleflash;        // played by every fire effect
  float upgradeDamageFactor = 1;                          // damage added per damage level
  int upgradeDamage = 0;                                  // damage level, raised by the shop
  float upgradeMagFactor = 1;                             // carried, not read
  int upgradeMag = 0;                                     // carried, not read
  float upgradeMaxAmmoFactor = 1;                         // carried, not read
  int upgradeMaxAmmo = 0;                                 // carried, not read
  float upgradeRangeFactor = 1;                           // carried, not read
  int upgradeRange = 0;                                   // carried, not read
  float upgradeRecoilFactor = 1;                          // recoil taken off per recoil level
  int upgradeRecoil = 0;                                  // recoil level, raised by the shop
  float upgradeReloadFactor = 1;                          // reload speed added per reload level
  int upgradeReload = 0;                                  // reload level, raised by the shop
  float upgradeSteadyFactor = 1;                          // carried, not read
  int upgradeSteady = 0;                                  // carried, not read
  engine::Ref<engine::Animator> animator;                 // its own hand animations, taken before the first frame
  float fireTimer = 0;                                    // seconds since the last shot, counted up to fireRate
  bool isReloading = false;                               // a reload is under way
  bool isEnabled = true;                                  // the weapon may fire
  engine::Vec3 originalPos{0, 0, 0};                      // local rest position, taken before the first frame
  engine::Ref<engine::Image> crosshair;                   // the image of "Crosshair"; nothing changes it
  engine::Ref<PrefabManager> prefabManager;               // looked up before the first frame; not used further
  engine::Ref<SpriteManager> spriteManager;               // the source of the crosshair sprites
  engine::Ref<engine::Sprite> crosshairCross;             // sprite "Crosshair_Default" from the sprite registry
  engine::Ref<engine::Sprite> crosshairCrossAim;          // sprite "Crosshair_Default_Aim" from the sprite registry
  engine::Ref<engine::Sprite> crosshairCircle;            // sprite "Crosshair_Circle" from the sprite registry
  engine::Ref<engine::Sprite> crosshairCircleAim;         // sprite "Crosshair_Circle_Aim" from the sprite registry
  engine::Ref<WeaponBob> weaponBob;                       // its own bob, taken before the first frame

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

// An abstract type: the guns name it as their base.
void registerFirearmTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
