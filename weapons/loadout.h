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
  Weapon primaryWeapon = Weapon::None;
  Weapon secondaryWeapon = Weapon::Glock;
  Weapon currentWeapon = Weapon::Glock;
  engine::Ref<engine::SceneObject> primaryWeaponGO;
  engine::Ref<engine::SceneObject> secondaryWeaponGO;
  engine::Ref<engine::SceneObject> currentWeaponGO;

  bool HasWeapon(Weapon weapon) const { return weapon == primaryWeapon || weapon == secondaryWeapon; }
  engine::Routine Init();

  void start() override;
  void update() override;

 private:
  void switchTo(Weapon weapon, const engine::Ref<engine::SceneObject>& weaponObject);
};

class weaponmanager : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> a, b, c, d, e, f, g;

  void pickup();
};

class rpgandgunmanage : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> guns;
  engine::Ref<engine::SceneObject> rpg;
  engine::Ref<engine::SceneObject> bgun;  // the button back to the guns
  engine::Ref<engine::SceneObject> brpg;  // the button to the rocket launcher
  engine::Ref<engine::SceneObject> rpgbtnf;
  engine::Ref<engine::SceneObject> rpgbtnf2;
  engine::Ref<engine::SceneObject> player;  // animator and footstep sounds

  void rpgenabled();
  void gunenabled();

 private:
  void show(bool rocketLauncher, const char* state);
};

class panandkatana : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rpg;
  engine::Ref<engine::SceneObject> pan;
  engine::Ref<engine::SceneObject> katana;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> pankatpoint;  // origin and forward axis of the blow
  float panandkatrange = 3;
  engine::Ref<engine::SceneObject> pichonpan;
  engine::Ref<engine::SceneObject> pichonchaku;
  // The fire buttons of the AK, the M4 carbine, the M4A1, the sniper rifle and the shotgun.
  engine::Ref<engine::SceneObject> ak, m4car, m4a1, snip, shot;
  bool semi = false;
  bool auto_ = false;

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
