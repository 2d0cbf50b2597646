#include "weapons/loadout.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"
#include "weapons/firing.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;
using isledrop::Firing;
using isledrop::HealthManager;
using isledrop::panandkatana;
using isledrop::Weapon;
using isledrop::WeaponBase;
using isledrop::WeaponManager;

struct Registered {
  Registered() { gametest::registerGameTypes(); }
};

// The survival holder with the pistol and an AKM under it; the name text shows what is drawn.
struct Slots : Registered {
  gametest::GameWorld w;
  Text& nameText = w.widget<Text>("UI/InGameUI/WeaponStatus/WeaponNameText");
  SceneObject& holder = w.object("Weapons");
  SceneObject& glock = gun("Glock");
  SceneObject& akm = gun("AKM");
  WeaponManager& manager = holder.addComponent<WeaponManager>();

  // The AKM starts with the scene, as the shop's weapons do, and is put away at once.
  Slots() {
    w.frames(1);
    akm.getComponent<WeaponBase>()->Unload();
    w.run(0.5);
  }
  SceneObject& gun(std::string name) {
    SceneObject& o = w.object(name, &holder);
    o.addComponent<WeaponBase>().weaponName = name;
    return o;
  }
  void press(const char* key) {
    w.runtime.input().setHeld(Name(key), true);
    w.frames(1);
    w.runtime.input().setHeld(Name(key), false);
    w.run(0.3);
  }
  // What the shop does when it sells a weapon.
  void sell(Weapon weapon, SceneObject& object) {
    manager.primaryWeapon = weapon;
    manager.primaryWeaponGO = &object;
  }
};

TEST(WeaponManager, StartsWithThePistolDrawnAndAnEmptyPrimarySlot) {
  Slots s;
  EXPECT_EQ(s.manager.currentWeapon, Weapon::Glock);
  EXPECT_EQ(s.manager.currentWeaponGO.get(), &s.glock);
  EXPECT_TRUE(s.glock.activeSelf());
  EXPECT_EQ(s.nameText.text, "Glock(PISTOL)");
  EXPECT_TRUE(s.manager.HasWeapon(Weapon::None));
  EXPECT_FALSE(s.manager.HasWeapon(Weapon::AKM));
}

TEST(WeaponManager, KeysForTheHeldWeaponOrAnEmptySlotDoNothing) {
  Slots s;
  s.nameText.text = "";
  s.press("2");
  s.press("1");
  EXPECT_EQ(s.manager.currentWeaponGO.get(), &s.glock);
  EXPECT_TRUE(s.glock.activeSelf());
  EXPECT_EQ(s.nameText.text, "");
}

TEST(WeaponManager, TheKeysSwitchBetweenTheSlotsAndDrawEachWeapon) {
  Slots s;
  s.sell(Weapon::AKM, s.akm);
  s.press("1");
  EXPECT_EQ(s.manager.currentWeapon, Weapon::AKM);
  EXPECT_FALSE(s.glock.activeSelf());
  EXPECT_FALSE(s.glock.getComponent<WeaponBase>()->isEnabled);
  EXPECT_TRUE(s.akm.activeSelf());
  EXPECT_EQ(s.nameText.text, "AKM(PISTOL)");
  s.press("2");
  EXPECT_EQ(s.manager.currentWeaponGO.get(), &s.glock);
  EXPECT_FALSE(s.akm.activeSelf());
  EXPECT_EQ(s.nameText.text, "Glock(PISTOL)");
  s.press("1");
  EXPECT_TRUE(s.akm.activeSelf());
  EXPECT_TRUE(s.manager.HasWeapon(Weapon::AKM));
}

// The five battle guns' fire buttons behind the fire-mode switch.
struct Melee : Registered {
  gametest::GameWorld w;
  SceneObject& rig = w.object("rig");
  panandkatana& melee = rig.addComponent<panandkatana>();
  Firing* buttons[5];

  Melee() {
    Ref<SceneObject>* fields[] = {&melee.ak, &melee.m4car, &melee.m4a1, &melee.snip, &melee.shot};
    for (int i = 0; i < 5; ++i) {
      SceneObject& button = w.object("button" + std::to_string(i));
      buttons[i] = &button.addComponent<Firing>();
      buttons[i]->FireRATE = 7;
      *fields[i] = &button;
    }
    SceneObject& point = w.object("point", &rig);
    point.transform().setPosition({0, 1, 0});
    melee.pankatpoint = &point;
  }
  std::vector<float> rates() const {
    std::vector<float> out;
    for (const Firing* b : buttons) out.push_back(b->FireRATE);
    return out;
  }
  // A target ahead of the blow's origin.
  HealthManager& target(float distance, std::string tag) {
    SceneObject& o = w.object("target");
    o.tag = std::move(tag);
    o.transform().setPosition({0, 1, distance});
    o.addComponent<BoxCollider>().size = {1, 2, 0.5f};
    HealthManager& health = o.addComponent<HealthManager>();
    health.health = 100;
    w.frames(1);
    return health;
  }
};

TEST(PanAndKatana, TheFireModeAlternatesTheButtonsDelays) {
  Melee m;
  m.melee.auto_ = true;
  m.melee.gunmodechanger();
  EXPECT_EQ(m.rates(), (std::vector<float>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(m.melee.semi);
  EXPECT_FALSE(m.melee.auto_);
  m.melee.gunmodechanger();
  EXPECT_EQ(m.rates(), (std::vector<float>{0.01f, 0.03f, 0.02f, 1, 1}));  // AK, M4 carbine, M4A1, ...
  EXPECT_TRUE(m.melee.auto_);
  EXPECT_FALSE(m.melee.semi);
}

TEST(PanAndKatana, WithNeitherModeSetThePressChangesNothing) {
  Melee m;
  m.melee.gunmodechanger();
  EXPECT_EQ(m.rates(), (std::vector<float>(5, 7)));
  EXPECT_FALSE(m.melee.auto_ || m.melee.semi);
}

TEST(PanAndKatana, ABlowTakes120FromAnEnemyInRangeOnly) {
  struct Case {
    float distance;
    const char* tag;
    float healthAfter;
  };
  for (const Case c : {Case{2, "Enemy", -20}, Case{4, "Enemy", 100}, Case{2, "Untagged", 100}}) {
    Melee m;
    HealthManager& health = m.target(c.distance, c.tag);
    m.melee.panattack();
    EXPECT_FLOAT_EQ(health.health, c.healthAfter) << c.distance << " " << c.tag;
  }
}

TEST(PanAndKatana, TheKatanaBlowMatchesThePans) {
  Melee m;
  HealthManager& health = m.target(1.5f, "Enemy");
  m.melee.katanaattack();
  EXPECT_FLOAT_EQ(health.health, -20);
}

}  // namespace
