#pragma once
// Which weapon the character holds. `WeaponManager` is the survival mode's two slots (keys 1
// and 2); `weaponmanager` shows one of seven objects; `rpgandgunmanage` switches the battle
// mode between the guns and the rocket launcher; `panandkatana` holds the melee weapons and
// the fire-mode button of the five battle guns.
#include "platform/core/component.h"
#include "platform/core/schema.h"

namespace isledrop {

// The enumerator names double as the names of the weapon objects under the weapon holder.
enum class Weapon { None = 0, Glock = 1, AKM = 2, MP5K = 3, M870 = 4 };

class WeaponManager : public engine::Component {
 public:
  Weapon primaryWeapon = Weapon::None;                 // primary slot; None before the first frame, then the shop's
  Weapon secondaryWeapon = Weapon::Glock;              // secondary slot; Glock before the first frame
  Weapon currentWeapon = Weapon::Glock;                // in hand, from either slot; Glock before the first frame
  engine::Ref<engine::SceneObject> primaryWeaponGO;    // primary slot's object; none before the first frame
  engine::Ref<engine::SceneObject> secondaryWeaponGO;  // secondary slot's object: the child named after its weapon
  engine::Ref<engine::SceneObject> currentWeaponGO;    // the object in hand

  bool HasWeapon(Weapon weapon) const { return weapon == primaryWeapon || weapon == secondaryWeapon; }
  engine::Routine Init();

  void start() override;
  void update() override;

 private:
  void switchTo(Weapon weapon, const engine::Ref<engine::SceneObject>& weaponObject);
};

class weaponmanager : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> a;  // shown by pickup
  engine::Ref<engine::SceneObject> b;  // hidden by pickup
  engine::Ref<engine::SceneObject> c;  // hidden by pickup
  engine::Ref<engine::SceneObject> d;  // hidden by pickup
  engine::Ref<engine::SceneObject> e;  // hidden by pickup
  engine::Ref<engine::SceneObject> f;  // hidden by pickup
  engine::Ref<engine::SceneObject> g;  // hidden by pickup

  void pickup();
};

class rpgandgunmanage : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> guns;      // the guns' holder
  engine::Ref<engine::SceneObject> rpg;       // the rocket launcher
  engine::Ref<engine::SceneObject> bgun;      // the button back to the guns
  engine::Ref<engine::SceneObject> brpg;      // the button to the rocket launcher
  engine::Ref<engine::SceneObject> rpgbtnf;   // a fire button of the rocket launcher
  engine::Ref<engine::SceneObject> rpgbtnf2;  // the other fire button of the rocket launcher
  engine::Ref<engine::SceneObject> player;    // the character: animator and footstep sounds

  void rpgenabled();
  void gunenabled();

 private:
  void show(bool rocketLauncher, const char* state);
};

class panandkatana : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rpg;          // the rocket launcher, hidden while a melee weapon is out
  engine::Ref<engine::SceneObject> pan;          // the pan
  engine::Ref<engine::SceneObject> katana;       // the katana
  engine::Ref<engine::SceneObject> player;       // the character: animator
  engine::Ref<engine::SceneObject> pankatpoint;  // origin and forward axis of the blow
  float panandkatrange = 3;                      // reach of the blow, m
  engine::Ref<engine::SceneObject> pichonpan;    // the pan's button, hidden while the pan is out
  engine::Ref<engine::SceneObject> pichonchaku;  // the katana's button, hidden while the katana is out
  // The fire buttons (Firing) whose re-arm delays the fire mode sets.
  engine::Ref<engine::SceneObject> ak;     // the AK's fire button
  engine::Ref<engine::SceneObject> m4car;  // the M4 carbine's fire button
  engine::Ref<engine::SceneObject> m4a1;   // the M4A1's fire button
  engine::Ref<engine::SceneObject> snip;   // the sniper rifle's fire button
  engine::Ref<engine::SceneObject> shot;   // the shotgun's fire button
  bool semi = false;                       // single-shot mode is on
  bool auto_ = false;                      // automatic mode is on

  void panattack() { blow(); }
  void katanaattack() { blow(); }
  void pananimat();
  void katanimat();
  void hidepankat();
  void gunmodechanger();

 private:
  void blow();
  void setFireRates(float ak, float m4car, float m4a1, float snip, float shot);
};

void registerLoadoutTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::Weapon>();
