// The turret gun: taps, holding the button, reloading, what a shot hits and leaves behind.
#include "enemies/gun_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::GunSystem1;

// A gun whose camera at the origin looks along +Z at a "Player" 10 away, with hole and flash
// templates and its ammunition text. Ten frames a second.
struct Turret {
  // The body runs after all members are built, including those declared further down. The player's
  // box is 2 deep and centred at z = 10, so a straight shot meets its front face at z = 9.
  Turret() {
    remy.tag = "Player";
    remy.transform().localPosition = {0, 0, 10};
    remy.addComponent<BoxCollider>().size = {2, 2, 2};
    muzzle.transform().localPosition = {0, 0.5f, 1};
    gun.fpsCam = &cam;
    gun.attackPoint = &muzzle;
    gun.bulletHoleGraphic = &w.scene().createTemplate("hole");
    gun.muzzleFlash = &w.scene().createTemplate("flash");
    gun.text = &ammo;
    gun.range = 100;
    gun.reloadTime = 1;
    // At 0.1 s a frame, 0.25 s falls between two frames, so rounding cannot shift the result: what
    // is due after it runs in the third frame after the shot.
    gun.timeBetweenShooting = 0.25f;
    gun.timeBetweenShots = 0.25f;
    load(30, 1);
  }
  // Sets the size and the content together; magazineSize alone would leave bulletsLeft at its
  // former count.
  void load(int magazine, int perTap) {
    gun.magazineSize = magazine;
    gun.bulletsLeft = magazine;
    gun.bulletsPerTap = perTap;
  }
  // One frame with the control held, then released.
  void press(std::string_view control) {
    // Each call uses up one frame, which the tests have to count when they time what follows.
    w.runtime.input().setHeld(Name(control), true);
    w.frames(1);
    w.runtime.input().setHeld(Name(control), false);
  }
  int clones(std::string_view name) { return w.rootsNamed(name); }

  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  isledrop::playerhealth& health = remy.addComponent<isledrop::playerhealth>();
  SceneObject& cam = w.object("cam");
  SceneObject& muzzle = w.object("muzzle");
  Text& ammo = w.object("ammo").addComponent<Text>();
  GunSystem1& gun = w.object("turret").addComponent<GunSystem1>();
};

TEST(GunSystem1, ATapFiresItsShotsApartUntilTheMagazineIsEmptyAndRRefillsIt) {
  Turret t;
  // Three shots are asked of two bullets. They leave in frames 1 and 4, and the third finds
  // nothing, so bulletsShot stops at 1 and the player loses 2 * 5 health.
  t.load(2, 3);
  t.press("Mouse0");
  EXPECT_EQ(t.gun.bulletsLeft, 1);
  EXPECT_FALSE(t.gun.readyToShoot);
  t.w.frames(2);
  EXPECT_EQ(t.gun.bulletsLeft, 1) << "the next shot of the tap waits timeBetweenShots";
  t.w.frames(1);
  EXPECT_EQ(t.gun.bulletsLeft, 0);
  t.w.run(1);
  EXPECT_EQ(t.gun.bulletsLeft, 0) << "the tap stops with the magazine empty";
  EXPECT_EQ(t.gun.bulletsShot, 1);
  EXPECT_FLOAT_EQ(t.health.health, 90);
  EXPECT_EQ(t.clones("hole"), 2);
  EXPECT_EQ(t.clones("flash"), 2);
  EXPECT_EQ(t.ammo.text, "0 / 2");

  t.press("Mouse0");
  EXPECT_EQ(t.clones("flash"), 2) << "empty: a press fires nothing";

  t.press("R");
  EXPECT_TRUE(t.gun.reloading);
  // The reload takes 1 s from the press: after 0.8 s it must still be running, and after 1.1 s it
  // must be done.
  t.w.run(0.8);
  EXPECT_EQ(t.gun.bulletsLeft, 0);
  t.w.run(0.3);
  EXPECT_FALSE(t.gun.reloading);
  EXPECT_EQ(t.gun.bulletsLeft, 2);
  EXPECT_EQ(t.ammo.text, "2 / 2");

  t.press("R");
  EXPECT_FALSE(t.gun.reloading) << "a full magazine is not reloaded";
}

TEST(GunSystem1, HoldingTheButtonRefiresOnlyWithButtonHold) {
  struct Case {
    bool allowButtonHold;
    int shotsInOneSecond;
  };
  // The gun is ready again in the frame after ResetShot has run: a shot every 0.4 s.
  for (const Case c : {Case{false, 1}, Case{true, 3}}) {
    SCOPED_TRACE(c.allowButtonHold ? "hold" : "press");
    Turret t;
    t.gun.allowButtonHold = c.allowButtonHold;
    t.w.runtime.input().setHeld("Mouse0", true);
    t.w.frames(10);
    EXPECT_EQ(30 - t.gun.bulletsLeft, c.shotsInOneSecond);
    // With button hold, shooting stays true as long as the button is down; without it, it is true
    // only in the frame of the press and has long been false by frame 10.
    EXPECT_TRUE(t.gun.shooting == c.allowButtonHold);
  }
}

TEST(GunSystem1, EachPressFiresAgainOnceResetShotHasRun) {
  Turret t;
  t.press("Mouse0");
  t.press("Mouse0");
  EXPECT_EQ(t.gun.bulletsLeft, 29) << "pressed again before ResetShot";
  // The shot came in frame 1 and the second press used frame 2, so these two frames reach frame 4,
  // where ResetShot runs.
  t.w.frames(2);
  EXPECT_TRUE(t.gun.readyToShoot);
  t.press("Mouse0");
  EXPECT_EQ(t.gun.bulletsLeft, 28);
}

TEST(GunSystem1, AReloadNeitherCancelsTheCoolDownNorLetsTheGunFire) {
  Turret t;
  t.press("Mouse0");
  t.press("R");
  // Ends at frame 5, one past the reset and well before the reload finishes, so the next press
  // meets a gun that is ready and still reloading.
  t.w.frames(3);
  EXPECT_TRUE(t.gun.readyToShoot) << "the pending ResetShot still runs";
  t.press("Mouse0");
  EXPECT_EQ(t.gun.bulletsLeft, 29) << "no shot while reloading";
  t.w.run(1);
  EXPECT_EQ(t.gun.bulletsLeft, 30);
}

// New taps start while earlier ones still have shots waiting, so more shots are scheduled than
// there are bullets. Each late one must find the magazine empty and leave no hole, no damage and
// no negative count.
TEST(GunSystem1, OverlappingTapsNeverDrawTheMagazineBelowEmpty) {
  Turret t;
  t.load(3, 3);
  t.gun.allowButtonHold = true;
  t.gun.timeBetweenShooting = 0.05f;  // ready again long before the tap's next shot
  t.gun.timeBetweenShots = 0.3f;
  t.w.runtime.input().setHeld("Mouse0", true);
  t.w.run(2);
  EXPECT_EQ(t.gun.bulletsLeft, 0);
  EXPECT_EQ(t.clones("hole"), 3);
  EXPECT_FLOAT_EQ(t.health.health, 85);
}

TEST(GunSystem1, WhatAShotHitsDecidesTheDamageAndWhereTheHoleGoes) {
  struct Case {
    const char* name;
    std::string tag;
    bool playerhealth;
    Vec3 at;  // of the target
    float healthAfter;
    int clones;
    Vec3 hole;
  };
  // In the miss the box spans x from 4 to 6, so the ray along x = 0 passes it and ends at the
  // range of 100.
  const Case cases[] = {
      {"a player", "Player", true, {0, 0, 10}, 95, 1, {0, 0, 9}},
      {"another object", "Untagged", true, {0, 0, 10}, 100, 1, {0, 0, 9}},
      {"a miss leaves the hole where the ray ran out", "Player", true, {5, 0, 10}, 100, 1, {0, 0, 100}},
      // The damage step needs the health; the shot's effects stay undone, yet it counts.
      {"a player without health", "Player", false, {0, 0, 10}, 100, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Turret t;
    t.remy.tag = c.tag;
    t.remy.transform().localPosition = c.at;
    // From here t.health refers to a destroyed component, which is why the health is read below
    // only when the case keeps it.
    if (!c.playerhealth) t.w.scene().destroy(t.health);
    // Lets the move and the removal take effect before the shot; the log is then cleared so that
    // the name found in it comes from this shot.
    t.w.frames(1);
    clearLog();
    t.press("Mouse0");
    EXPECT_EQ(t.gun.bulletsLeft, 29);
    if (c.playerhealth) {
      EXPECT_FLOAT_EQ(t.health.health, c.healthAfter);
    }
    EXPECT_EQ(t.clones("hole"), c.clones);
    EXPECT_EQ(t.clones("flash"), c.clones);
    // Only the miss has its target off the axis. A player without health is still hit, so its
    // collider is recorded and its name logged though no clone appears.
    const bool hit = c.at.x == 0;
    EXPECT_EQ(t.gun.rayHit.collider != nullptr, hit);
    if (hit) {
      const std::vector<std::string> lines = logLines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), "remy"), lines.end()) << "the hit is logged by name";
    }
    for (size_t i = 0; i < t.w.scene().rootCount(); ++i) {
      const Transform& clone = t.w.scene().root(i).transform();
      if (clone.object().name == "hole") {
        EXPECT_NEAR(glm::distance(clone.position(), c.hole), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(clone.forward(), Vec3(0, 0, -1)), 0, 1e-4f) << "turned about the vertical";
      } else if (clone.object().name == "flash") {
        // The flash takes the muzzle's position but no rotation, unlike the hole, which is turned
        // to face back along the shot.
        EXPECT_EQ(clone.position(), t.muzzle.transform().position());
        EXPECT_EQ(clone.rotation(), Quat(1, 0, 0, 0));
      }
    }
    // Three frames let ResetShot run. This also holds where the damage step failed: the gun must
    // not stay locked after it.
    t.w.frames(3);
    t.press("Mouse0");
    EXPECT_EQ(t.gun.bulletsLeft, 28) << "ready again";
  }
}

TEST(GunSystem1, SpreadOffsetsTheShotAlongTheWorldAxes) {
  Turret t;
  // The face is wide enough to catch each shot: a spread of 0.5 over 9 m shifts it by at most 4.5,
  // and the box reaches 20 to either side.
  t.remy.getComponent<BoxCollider>()->size = {40, 40, 2};
  t.gun.spread = 0.5f;
  t.gun.allowButtonHold = true;
  t.w.runtime.input().setHeld("Mouse0", true);
  // Forty frames with a shot every fourth give ten shots, enough that at least one should land
  // clearly off centre.
  t.w.run(4);
  float widest = 0;
  for (size_t i = 0; i < t.w.scene().rootCount(); ++i) {
    const SceneObject& hole = t.w.scene().root(i);
    if (hole.name != "hole") continue;
    const Vec3 p = hole.transform().position();
    EXPECT_NEAR(p.z, 9, 1e-3f);
    EXPECT_LE(std::abs(p.x), 4.5f + 1e-3f) << "up to spread along x, 9 away";
    EXPECT_LE(std::abs(p.y), 4.5f + 1e-3f);
    widest = std::max({widest, std::abs(p.x), std::abs(p.y)});
  }
  EXPECT_GT(widest, 0.5f) << "the shots scatter";
}

TEST(GunSystem1, ACopyStartsWithAFullMagazineAndReady) {
  gametest::GameWorld w;
  SceneObject& prototype = w.scene().createTemplate("turret");
  auto& original = prototype.addComponent<GunSystem1>();
  original.magazineSize = 7;
  original.bulletsLeft = 0;
  original.readyToShoot = false;
  // The copied fields say empty and not ready, so both values must be set anew as the copy comes
  // to life, the count from the copied magazineSize. No frame has run yet.
  auto* copy = w.scene().instantiate(prototype).getComponent<GunSystem1>();
  EXPECT_EQ(copy->bulletsLeft, 7);
  EXPECT_TRUE(copy->readyToShoot);
}

}  // namespace
