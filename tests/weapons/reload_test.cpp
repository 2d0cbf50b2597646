#include <gtest/gtest.h>

#include "tests/weapons/weapon_fixture.h"

namespace {

using namespace engine;
using isledrop::FireMode;
using isledrop::ReloadType;
using weapontest::Range;

void load(Range& r, int loaded, int left, int perMag = 30) {
  r.weapon.loadedBullets = loaded;
  r.weapon.bulletsLeft = left;
  r.weapon.bulletsPerMag = perMag;
}

TEST(WeaponReload, RefillMovesWhatFitsFromTheSpareBulletsAndNeverBack) {
  const struct {
    int loaded, left, loadedAfter, leftAfter;
    const char* text;
  } cases[] = {{25, 10, 30, 5, "30 / 5"},
               {0, 10, 10, 0, "10 / 0"},
               {30, 0, 30, 0, "30 / 0"},
               {130, 45, 130, 45, "130 / 45"}};  // a pickup overfilled the magazine
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loaded);
    Range r;
    load(r, c.loaded, c.left);
    r.weapon.OnMagIn();
    EXPECT_EQ(r.weapon.loadedBullets, c.loadedAfter);
    EXPECT_EQ(r.weapon.bulletsLeft, c.leftAfter);
    EXPECT_EQ(r.ammoText.text, c.text);
  }
}

TEST(WeaponReload, StartReloadIsRefusedWithAFullMagazineNoSpareBulletsOrAReloadUnderWay) {
  const struct {
    const char* label;
    int loaded, left;
    bool reloading;
  } cases[] = {
      {"full", 30, 45, false}, {"overfull", 31, 45, false}, {"no spare", 10, 0, false}, {"running", 10, 45, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    load(r, c.loaded, c.left);
    r.weapon.isReloading = c.reloading;
    r.weapon.StartReload();
    EXPECT_EQ(r.weapon.isReloading, c.reloading);
    EXPECT_EQ(r.animator.currentState(), "FPSHand|Stand");
  }
}

TEST(WeaponReload, AMagazineReloadMovesTheBulletsWhenTheClipSaysSo) {
  Range r;
  load(r, 10, 45);
  r.weapon.StartReload();
  EXPECT_TRUE(r.weapon.isReloading);
  EXPECT_EQ(r.animator.currentState(), "FPSHand|Reload");
  r.w.run(0.5);
  EXPECT_EQ(r.weapon.loadedBullets, 10);
  r.w.run(0.2);  // OnMagIn at 0.6 s
  EXPECT_EQ(r.weapon.loadedBullets, 30);
  EXPECT_EQ(r.weapon.bulletsLeft, 25);
  EXPECT_EQ(r.ammoText.text, "30 / 25");
  EXPECT_TRUE(r.weapon.isReloading);
  r.w.run(0.3);  // OnReloadEnd at 0.9 s
  EXPECT_FALSE(r.weapon.isReloading);
  r.w.run(0.1);
  EXPECT_EQ(r.animator.currentState(), "FPSHand|Stand");
}

TEST(WeaponReload, AnInsertionReloadChambersOneShellPerCycleUntilFullOrOutOfSpares) {
  const struct {
    const char* label;
    int loaded, left, loadedAfter, leftAfter;
    const char* passesThrough;  // a state the reload must have entered on its way
  } cases[] = {
      {"from partly loaded to full", 2, 10, 5, 7, "FPSHand|ReloadEnd"},
      {"from empty, running out of spares", 0, 2, 2, 0, "FPSHand|ReloadEnd"},
      {"from empty with one spare", 0, 1, 1, 0, "FPSHand|ReloadStartEmpty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    r.weapon.reloadType = ReloadType::INSERTION;
    load(r, c.loaded, c.left, 5);
    r.weapon.StartReload();
    bool passed = false;
    for (int i = 0; i < 150 && r.animator.currentState() != "FPSHand|Stand"; ++i) {
      r.frames(1);
      passed = passed || r.animator.currentState() == c.passesThrough || r.animator.fadingState() == c.passesThrough;
    }
    EXPECT_EQ(r.animator.currentState(), "FPSHand|Stand");
    EXPECT_TRUE(passed);
    EXPECT_EQ(r.weapon.loadedBullets, c.loadedAfter);
    EXPECT_EQ(r.weapon.bulletsLeft, c.leftAfter);
    EXPECT_FALSE(r.weapon.isReloading);
  }
}

TEST(WeaponReload, AnInsertionWithoutASpareBulletOrRoomMovesNone) {
  const struct {
    int loaded, left, perMag;
    const char* text;
  } cases[] = {{3, 0, 5, "3 / 0"}, {5, 4, 5, "5 / 4"}, {3, 4, 5, "4 / 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Range r;
    load(r, c.loaded, c.left, c.perMag);
    r.weapon.OnBeforeInsert();
    EXPECT_TRUE(r.weapon.isReloading);
    r.weapon.OnAmmoInsertion();
    EXPECT_FALSE(r.weapon.isReloading);
    EXPECT_EQ(r.ammoText.text, c.text);
  }
}

TEST(WeaponReload, TheReloadInputWaitsWhileTheFireInputIsEngaged) {
  const struct {
    const char* label;
    FireMode mode;
    bool fireHeldBefore, firePressedNow, reloads;
  } cases[] = {
      {"automatic, fire held", FireMode::AUTO, true, false, false},
      {"automatic, no fire", FireMode::AUTO, false, false, true},
      {"single shot, fire held from before", FireMode::SEMI, true, false, true},
      {"single shot, fire pressed with it", FireMode::SEMI, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    r.weapon.fireMode = c.mode;
    load(r, 10, 45);
    r.hold("Fire1", c.fireHeldBefore);
    r.frames(1);
    r.hold("Reload");
    if (c.firePressedNow) r.hold("Fire1");
    r.frames(1);
    EXPECT_EQ(r.weapon.isReloading, c.reloads);
    EXPECT_EQ(r.weapon.loadedBullets, 10);  // the fire input itself never shoots
  }
}

TEST(WeaponReload, ReloadSpeedIsTheUpgradeFactorTimesTheLevelPlusOne) {
  const struct {
    float factor;
    int level;
    float speed;
  } cases[] = {{1, 2, 3}, {1, 0, 1}, {0.5f, 3, 2.5f}, {0.25f, 4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Range r;
    r.weapon.upgradeReloadFactor = c.factor;
    r.weapon.upgradeReload = c.level;
    r.frames(1);
    EXPECT_FLOAT_EQ(r.animator.getFloat("ReloadSpeed"), c.speed);
  }

  Range r;  // at 3 times the speed the one-second reload is over in a third
  r.weapon.upgradeReload = 2;
  load(r, 10, 45);
  r.weapon.StartReload();
  r.w.run(0.32);
  EXPECT_EQ(r.weapon.loadedBullets, 30);
  EXPECT_FALSE(r.weapon.isReloading);
}

}  // namespace
