/*
 * Checks a weapon's aiming, texts, drawing, headshot marker, recoil and loading from scene text.
 * Tests set public fields, call the weapon or hold an input, then advance frames by a chosen step
 * and read the outcome. The table-driven ones build a fresh Range per case, so no state passes
 * between cases. Before a direct call to shoot(), fireTimer is raised to fireRate or frames are
 * run, so that the pause between shots has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/health_manager.h"
#include "core/player.h"
#include "platform/core/log.h"
#include "platform/scenefile/scene_file.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/weapon_bob.h"

namespace {

using namespace engine;
using isledrop::WeaponBase;
using isledrop::WeaponType;
using weapontest::Range;

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(WeaponAiming, Fire2SlidesTheWeaponToItsAimingPositionAndBack) {
  Range r;
  auto& bob = *r.gun.getComponent<isledrop::WeaponBob>();
  bob.xInit = 0.2f;
  bob.yInit = -0.1f;
  r.weapon.originalPos = {0.2f, -0.1f, 0};
  r.gun.transform().localPosition = r.weapon.originalPos;
  r.weapon.aimPos = {0, -0.05f, 0.1f};

  r.hold("Fire2");
  r.frames(1, 0.05f);  // 0.05 s × 8 of the way
  // With a fraction of 0.4 the gun stands at (0.12, -0.08, 0.04), while the bob's centre has
  // already jumped to the aiming x and y.
  expectNear(r.gun.transform().localPosition, glm::mix(r.weapon.originalPos, r.weapon.aimPos, 0.4f));
  EXPECT_FLOAT_EQ(bob.xOffset, 0);
  EXPECT_FLOAT_EQ(bob.yOffset, -0.05f);
  EXPECT_TRUE(r.controller.isAiming);
  // The fraction would be 0.5 × 8 = 4; capped at 1, it gives the aiming position itself, hence the
  // exact comparison.
  r.frames(1, 0.5f);  // a long frame arrives, never overshoots
  EXPECT_EQ(r.gun.transform().localPosition, r.weapon.aimPos);

  r.weapon.isReloading = true;  // no aiming during a reload, Fire2 or not
  r.frames(1, 0.5f);
  EXPECT_EQ(r.gun.transform().localPosition, r.weapon.originalPos);
  EXPECT_FLOAT_EQ(bob.xOffset, 0.2f);
  EXPECT_FLOAT_EQ(bob.yOffset, -0.1f);
  EXPECT_FALSE(r.controller.isAiming);
}

TEST(WeaponText, DrawingWritesTheNameWithItsTypeAndTheAmmunition) {
  const struct {
    const char* name;
    WeaponType type;
    const char* text;
  } cases[] = {{"AKM", WeaponType::ASSAULT_RIFLE, "AKM(ASSAULT_RIFLE)"},
               {"M870", WeaponType::SHOTGUN, "M870(SHOTGUN)"},
               {"Glock", WeaponType::PISTOL, "Glock(PISTOL)"},
               {"MP5K", WeaponType::SMG, "MP5K(SMG)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Range r;
    r.weapon.weaponName = c.name;
    r.weapon.weaponType = c.type;
    // Cleared first, so the true found below is the draw's work.
    r.weapon.isEnabled = false;
    r.weapon.Draw();
    EXPECT_EQ(r.nameText.text, "");  // at the end of the frame
    r.frames(1);
    EXPECT_EQ(r.nameText.text, c.text);
    EXPECT_EQ(r.ammoText.text, "30 / 45");
    EXPECT_TRUE(r.weapon.isEnabled);
    // One frame of 0.02 s leaves the 0.5 s draw clip still playing.
    EXPECT_EQ(r.animator.currentState(), "FPSHand|Draw");
  }
}

TEST(WeaponLifecycle, UnloadPutsTheWeaponAwayAndADrawBringsItBack) {
  Range r;
  r.weapon.isReloading = true;
  r.weapon.Unload();
  EXPECT_FALSE(r.gun.activeSelf());
  EXPECT_FALSE(r.weapon.isEnabled);
  EXPECT_FALSE(r.weapon.isReloading);
  r.frames(1);
  r.gun.setActive(true);
  r.weapon.Draw();
  r.frames(1);
  EXPECT_TRUE(r.weapon.isEnabled);
}

// The death handler disables a dead player's weapons for good: an empty click's block that
// ends after the death leaves the weapon as the death left it.
TEST(WeaponLifecycle, TheEndOfAClickBlockReEnablesOnlyALivingPlayersWeapon) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "dies during the block" : "lives");
    Range r;
    SceneObject& survivor = r.w.object("Survivor");
    auto& health = survivor.addComponent<isledrop::HealthManager>();
    survivor.addComponent<isledrop::Player>();
    r.gun.setParent(&survivor);
    r.frames(1);
    // An empty magazine makes shoot() take the dry click, and the full timer lets the call
    // through.
    r.weapon.loadedBullets = 0;
    r.weapon.fireTimer = r.weapon.fireRate;
    r.weapon.shoot();  // the click blocks the trigger for 0.3 s
    // Damage equal to the current health kills. It comes inside the block, so the block's end
    // falls after the death.
    if (dies) health.ApplyDamage(health.health);
    r.frames(20);  // 0.4 s
    EXPECT_EQ(r.weapon.isEnabled, !dies);
  }
}

// The headshots fall at 0 and 1 s. The marker still shows at 1.8 s and is gone at 2.1 s; a
// restarted countdown would have kept it until 3 s.
TEST(WeaponHeadshot, TheMarkerHidesTwoSecondsAfterTheFirstHeadshotOfASeries) {
  Range r;
  r.w.remyBoard();
  SceneObject& marker = r.w.object("HeadshotMarker");
  marker.setActive(false);
  r.weapon.headshotimg = &marker;
  r.frames(1);
  r.weapon.headshot();
  EXPECT_TRUE(marker.activeSelf());
  r.w.run(1, 0.1f);
  r.weapon.headshot();  // does not restart the countdown
  EXPECT_EQ(r.played("pattseheadshot"), 2);
  r.w.run(0.8, 0.1f);
  EXPECT_TRUE(marker.activeSelf());
  r.w.run(0.3, 0.1f);
  EXPECT_FALSE(marker.activeSelf());
  marker.setActive(true);  // hidden again every frame until the next headshot
  r.frames(1);
  EXPECT_FALSE(marker.activeSelf());
  r.weapon.headshot();
  r.frames(1);
  EXPECT_TRUE(marker.activeSelf());
}

// The look receives the larger of 0 and recoil - factor × level: 1 - 1 × 2 gives -1 and so 0,
// while 3 - 0.5 × 2 gives 2.
TEST(WeaponRecoil, TheUpgradeLowersTheRecoilHandedToTheLookButNeverBelowZero) {
  const struct {
    float recoil, factor;
    int level;
    float passed;
  } cases[] = {{1, 1, 2, 0}, {1, 1, 1, 0}, {3, 0.5f, 2, 2}, {2, 1, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recoil << " " << c.factor << " " << c.level);
    Range r;
    r.weapon.recoil = c.recoil;
    r.weapon.upgradeRecoilFactor = c.factor;
    r.weapon.upgradeRecoil = c.level;
    // None of the cases expects this value, so a shot that hands nothing over is noticed.
    r.controller.mouseLook.recoil = 7;
    r.weapon.fireTimer = r.weapon.fireRate;
    r.weapon.shoot();
    EXPECT_FLOAT_EQ(r.controller.mouseLook.recoil, c.passed);
  }
}

TEST(WeaponBase, ItsOwnButtonLogsFiringInEveryFrameItIsHeld) {
  Range r;
  // Drops whatever building the range may have logged. The two frames after PointerUp() must add
  // nothing to the two lines.
  clearLog();
  r.weapon.PointerDown();
  r.frames(2);
  r.weapon.PointerUp();
  r.frames(2);
  const std::vector<std::string> lines = logLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "firing"), 2);
}

// A weapon whose scene data leaves every reference empty: each step that needs one is
// skipped, the rest of the step goes on.
TEST(WeaponScene, WithEveryReferenceEmptyShootingAimingAndReloadingDoWhatTheyCan) {
  // A Range would fill the references, so the world is built by hand here, after the types are
  // registered.
  weapontest::registerTypes();
  gametest::GameWorld w;
  SceneObject& gun = w.object("Bare");
  auto& weapon = gun.addComponent<WeaponBase>();
  weapon.aimPos = {0, 0, 1};
  w.runtime.input().setHeld("Fire2", true);
  w.frames(2, 0.05f);
  EXPECT_GT(gun.transform().localPosition.z, 0);
  weapon.shoot();
  EXPECT_EQ(weapon.loadedBullets, 29);
  EXPECT_EQ(weapon.fireTimer, 0.0f);

  weapon.loadedBullets = 0;
  // These 0.15 s let the timer recover after the first shot, so the next call reaches the empty
  // click.
  w.frames(3, 0.05f);
  weapon.shoot();
  EXPECT_FALSE(weapon.isEnabled);
  weapon.StartReload();
  EXPECT_TRUE(weapon.isReloading);
  // OnMagIn fills the magazine from 0 to 30; the insertion events after it must not push it past
  // that.
  for (const char* event : {"OnMagIn", "OnReloadEnd", "OnCaseOut", "OnBeforeInsert", "OnAmmoInsertion",
                            "OnFirstAmmoInsert", "OnAfterInsert", "headshot", "GiveRecoil", "Draw"})
    gun.sendMessage(event);
  weapon.CreateBlood({0, 0, 0});
  weapon.CreateRicochet({0, 0, 0}, {0, 1, 0});
  // Half a second outlasts the 0.3 s block of the empty click, so the weapon is enabled again.
  w.frames(10, 0.05f);
  EXPECT_EQ(weapon.loadedBullets, 30);
  EXPECT_TRUE(weapon.isEnabled);

  // With only a shoot point the rays still hit and hurt; the effects are left out.
  SceneObject& point = w.object("ShootPoint", &gun);
  weapon.shootPoint = &point;
  SceneObject& enemy = w.object("Enemy");
  enemy.transform().localPosition = {0, 0, 10};
  enemy.tag = "Enemy";
  enemy.addComponent<BoxCollider>();
  auto& health = enemy.addComponent<isledrop::HealthManager>();
  w.frames(1);
  weapon.shoot();
  // Health is not held at zero; it keeps the overshoot of the damage.
  EXPECT_FLOAT_EQ(health.health, -67);
  enemy.setActive(false);
  SceneObject& wall = w.object("Wall");
  wall.transform().localPosition = {0, 0, 10};
  wall.addComponent<BoxCollider>().size = {10, 10, 1};
  w.frames(5);
  weapon.shoot();
  EXPECT_EQ(weapon.loadedBullets, 28);
  EXPECT_EQ(wall.childCount(), 0u);
}

// The controller reference names an object listed further down, so loading cannot depend on the
// order of the objects.
constexpr const char* kShotgunScene = R"(
objects:
  - name: M870
    components:
      - type: WeaponBase
        weaponName: M870
        weaponType: SHOTGUN
        reloadType: INSERTION
        crosshairType: CIRCLE
        fireMode: SEMI
        pellets: 8
        controller: {object: Player, component: FirstPersonController}
  - name: Player
    components:
      - type: FirstPersonController
        mouseLook: {recoil: 2, recoilRecovery: 4}
)";

TEST(WeaponScene, ASceneFileNamesTheEnumerationsByTheirEnumerators) {
  weapontest::registerTypes();
  Runtime runtime;
  std::unique_ptr<Scene> scene = loadSceneText(runtime, kShotgunScene, "shotgun.yaml");
  const auto* weapon = scene->find("M870")->getComponent<WeaponBase>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->weaponType, WeaponType::SHOTGUN);
  EXPECT_EQ(weapon->reloadType, isledrop::ReloadType::INSERTION);
  EXPECT_EQ(weapon->crosshairType, isledrop::CrosshairType::CIRCLE);
  EXPECT_EQ(weapon->fireMode, isledrop::FireMode::SEMI);
  EXPECT_EQ(weapon->pellets, 8);
  ASSERT_TRUE(weapon->controller);
  EXPECT_FLOAT_EQ(weapon->controller->mouseLook.recoilRecovery, 4);

  std::string wrong = kShotgunScene;
  // The first match is the weaponType value, 7 characters long. RIFLE is only a part of
  // ASSAULT_RIFLE, and a partial name must be refused.
  wrong.replace(wrong.find("SHOTGUN"), 7, "RIFLE");
  EXPECT_THROW(loadSceneText(runtime, wrong, "shotgun.yaml"), SceneError);
}

}  // namespace
