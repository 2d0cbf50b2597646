#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fund_system.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/level_system.h"
#include "core/reward_text.h"
#include "core/lastandfirstscreen.h"
#include "core/soundfilesmanage.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/scopes.h"

namespace {

using namespace engine;
using isledrop::HealthManager;
using weapontest::Range;

// A target at the wall's place: its collider, tag and health.
HealthManager& target(Range& r, bool boxShaped, const char* tag, std::string_view name = "Target") {
  SceneObject& o = r.w.object(std::string(name));
  o.tag = tag;
  o.transform().localPosition = {0, 0, 10};
  if (boxShaped)
    o.addComponent<BoxCollider>();
  else
    o.addComponent<CapsuleCollider>();
  return o.addComponent<HealthManager>();
}

void ready(Range& r) { r.weapon.fireTimer = r.weapon.fireRate; }

TEST(WeaponShot, TwoCallsInOneFrameFireOnce) {
  Range r;
  ready(r);
  r.weapon.shoot();
  r.weapon.shoot();
  EXPECT_EQ(r.weapon.loadedBullets, 29);
  EXPECT_EQ(r.shots(), 1);
  EXPECT_EQ(r.weapon.fireTimer, 0.0f);
}

TEST(WeaponShot, TheFireTimerAddsUpFrameTimesUntilTheyReachTheFireRate) {
  const struct {
    float dt;
    std::vector<int> firingFrames;
  } cases[] = {{0.03f, {4, 8, 12}}, {0.05f, {2, 4, 6, 8, 10, 12}}, {0.2f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    Range r;
    ready(r);
    r.weapon.shoot();
    std::vector<int> fired;
    for (int frame = 1; frame <= 12; ++frame) {
      r.frames(1, c.dt);
      const int before = r.weapon.loadedBullets;
      r.weapon.shoot();
      if (r.weapon.loadedBullets < before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, c.firingFrames);
    r.frames(10, c.dt);
    EXPECT_GE(r.weapon.fireTimer, r.weapon.fireRate);
    EXPECT_LT(r.weapon.fireTimer, r.weapon.fireRate + c.dt);  // it stops once it has reached the rate
  }
}

TEST(WeaponShot, AnEmptyMagazineClicksAndBlocksTheTriggerForAShortWhileAndNothingElse) {
  Range r;
  r.wall();
  r.weapon.loadedBullets = 0;
  r.ammoText.text = "0 / 45";
  ready(r);
  r.weapon.shoot();
  EXPECT_EQ(r.played("dry"), 1);
  EXPECT_EQ(r.shots(), 0);
  EXPECT_FALSE(r.weapon.isEnabled);
  EXPECT_EQ(r.weapon.fireTimer, r.weapon.fireRate);
  EXPECT_EQ(r.weapon.bulletsLeft, 45);
  EXPECT_EQ(r.ammoText.text, "0 / 45");
  EXPECT_EQ(r.animator.currentState(), "FPSHand|Stand");
  EXPECT_EQ(r.flash.playCount, 0);
  EXPECT_EQ(r.count("smoke") + r.count("spark"), 0);

  r.weapon.loadedBullets = 5;
  r.frames(7, 0.04f);  // 0.28 s
  r.weapon.shoot();
  EXPECT_EQ(r.weapon.loadedBullets, 5);
  r.frames(1, 0.04f);  // 0.32 s
  EXPECT_TRUE(r.weapon.isEnabled);
  r.weapon.shoot();
  EXPECT_EQ(r.weapon.loadedBullets, 4);
}

TEST(WeaponShot, EightPelletsOnAWallLeaveEightOfEachEffectAndUseOneBullet) {
  Range r;
  SceneObject& wall = r.wall();
  r.weapon.pellets = 8;
  r.weapon.spread = 0.1f;
  ready(r);
  r.weapon.shoot();
  EXPECT_EQ(r.count("spark"), 8);
  EXPECT_EQ(wall.childCount(), 8u);  // the holes stay on what was hit
  EXPECT_EQ(r.count("case"), 8);
  EXPECT_EQ(r.count("smoke"), 1);
  EXPECT_EQ(r.shots(), 9);
  EXPECT_EQ(r.flash.playCount, 17);  // twice per pellet, once for the shot
  EXPECT_EQ(r.weapon.loadedBullets, 29);
  EXPECT_EQ(r.ammoText.text, "29 / 45");
  EXPECT_EQ(r.animator.currentState(), "FPSHand|Fire");

  // The wall's face looks back at the gun: holes face out of it, sparks stand up from it.
  const Vec3 normal(0, 0, -1);
  EXPECT_NEAR(glm::dot(wall.child(0).transform().forward(), normal), 1, 1e-4);
  for (size_t i = 0; i < r.scene.rootCount(); ++i) {
    const SceneObject& o = r.scene.root(i);
    if (o.name == "spark") {
      EXPECT_NEAR(glm::dot(o.transform().up(), normal), 1, 1e-4);
    }
  }

  r.w.run(1.05);
  EXPECT_EQ(r.count("spark"), 0);
  EXPECT_EQ(wall.childCount(), 8u);
  r.w.run(4);
  EXPECT_EQ(r.count("smoke"), 0);
  EXPECT_EQ(r.count("case"), 8);
  r.w.run(5);
  EXPECT_EQ(wall.childCount(), 0u);
  EXPECT_EQ(r.count("case"), 0);
}

TEST(WeaponShot, AHitOnHealthBleedsSparksOrCountsAsAHeadshotByColliderTagAndGlooWall) {
  const struct {
    const char* label;
    bool box;
    const char* tag;
    bool gloostair;
    float health;
    int blood, sparks, shots;
    bool headshot;
  } cases[] = {
      {"head of an enemy", true, "Enemy", false, -67, 2, 0, 3, true},
      {"body of an enemy", false, "Enemy", false, 83, 1, 0, 2, false},
      {"untagged head", true, "Untagged", false, -67, 0, 1, 3, true},
      {"gloo wall", true, "Enemy", true, 83, 0, 1, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    r.w.remyBoard();
    SceneObject& marker = r.w.object("HeadshotMarker");
    marker.setActive(false);
    r.weapon.headshotimg = &marker;
    HealthManager& h = target(r, c.box, c.tag);
    h.gloostair = c.gloostair;
    r.frames(1);
    ready(r);
    r.weapon.shoot();
    EXPECT_FLOAT_EQ(h.health, c.health);
    EXPECT_EQ(r.count("blood"), c.blood);
    EXPECT_EQ(r.count("spark"), c.sparks);
    EXPECT_EQ(r.shots(), c.shots);
    EXPECT_EQ(marker.activeSelf(), c.headshot);
    EXPECT_EQ(r.played("pattseheadshot"), c.headshot ? 1 : 0);
    EXPECT_EQ(h.object().childCount(), 0u);  // no hole and no case on targets with health
    EXPECT_EQ(r.count("case"), 0);
  }
}

TEST(WeaponShot, AHeadshotThatKillsPaysNoRewardAndTheTargetsTickCountsTheDeath) {
  Range r;
  auto& counters = r.w.remyBoard().object().addComponent<isledrop::lastandfirstscreen>();
  SceneObject& economy = r.w.object("Economy");
  r.weapon.fundSystem = &economy.addComponent<isledrop::FundSystem>();
  r.weapon.levelSystem = &economy.addComponent<isledrop::LevelSystem>();
  HealthManager& h = target(r, true, "Enemy");
  h.object().addComponent<isledrop::KillReward>().fund = 100;
  r.frames(1);
  const int score = isledrop::Keepscore::Score;
  ready(r);
  r.weapon.shoot();
  EXPECT_FLOAT_EQ(h.health, -67);
  EXPECT_EQ(isledrop::Keepscore::Score, score);
  EXPECT_EQ(r.weapon.fundSystem->fund, 0);
  EXPECT_EQ(counters.kills, 0);
  r.w.run(1.05);
  EXPECT_EQ(counters.kills, 1);
}

TEST(WeaponShot, AKillPaysAtOnceTheRewardOfTheRefererOrElseOfTheHitObject) {
  const struct {
    const char* label;
    bool limbWithReferer;
    bool reward;
    int exp, fund;
  } cases[] = {
      {"reward on the hit object", false, true, 20, 100},
      {"reward on the referer's object", true, true, 20, 100},
      {"no reward", false, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Range r;
    SceneObject& economy = r.w.object("Economy");
    auto& funds = economy.addComponent<isledrop::FundSystem>();
    auto& levels = economy.addComponent<isledrop::LevelSystem>();
    auto& popup = economy.addComponent<isledrop::RewardText>();
    r.weapon.fundSystem = &funds;
    r.weapon.levelSystem = &levels;
    r.weapon.rewardText = &popup;
    HealthManager& hit = target(r, false, "Enemy");
    HealthManager* victim = &hit;
    if (c.limbWithReferer) {
      victim = &r.w.object("Body").addComponent<HealthManager>();
      hit.referer = victim;
      hit.object().addComponent<isledrop::KillReward>().exp = 1;  // the referer's reward wins
    }
    victim->health = 10;
    if (c.reward) {
      auto& reward = victim->object().addComponent<isledrop::KillReward>();
      reward.exp = 20;
      reward.fund = 100;
    }
    r.frames(1);
    const int score = isledrop::Keepscore::Score;
    ready(r);
    r.weapon.shoot();
    EXPECT_EQ(isledrop::Keepscore::Score, score + 1);
    EXPECT_EQ(levels.exp, c.exp);
    EXPECT_EQ(funds.fund, c.fund);
    EXPECT_EQ(popup.accumulatedFund, c.fund);
  }
}

TEST(WeaponShot, TheLastBulletPlaysTheLastFireStateAndAnEmptyDrawSetsIsEmpty) {
  const struct {
    bool hasLastFire;
    int loaded;
    const char* state;
  } cases[] = {{true, 2, "FPSHand|Fire"}, {true, 1, "FPSHand|FireLast"}, {false, 1, "FPSHand|Fire"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loaded);
    Range r;
    r.weapon.hasLastFire = c.hasLastFire;
    r.weapon.loadedBullets = c.loaded;
    ready(r);
    r.weapon.shoot();
    EXPECT_EQ(r.animator.currentState(), c.state);
  }

  Range r;
  r.weapon.hasLastFire = true;
  r.weapon.loadedBullets = 0;
  r.weapon.Draw();
  r.frames(1);
  EXPECT_EQ(r.animator.currentState(), "FPSHand|Draw");
  EXPECT_TRUE(r.animator.getBool("IsEmpty"));
  r.weapon.RefillAmmunitions();
  EXPECT_FALSE(r.animator.getBool("IsEmpty"));
}

TEST(WeaponShot, WhileHokeneIsSetTheScopeAddsACaseAndAFlashToEveryShot) {
  for (bool hokene : {true, false}) {
    SCOPED_TRACE(hokene);
    Range r;
    SceneObject& sandi = r.w.object("sandi");
    auto& scope = sandi.addComponent<isledrop::scopesandironsigh>();
    auto& scopeFlash = r.w.object("ScopeFlash", &sandi).addComponent<ParticleSystem>();
    scopeFlash.playCount = 0;  // counted from the shot on
    scope.hokene = hokene;
    scope.emptyCase = &r.shell;
    scope.caseSpawnPoint = &r.caseSpawn;
    scope.muzzleflash = &scopeFlash;
    r.frames(1);
    ready(r);
    r.weapon.shoot();  // into the open: the weapon itself throws no case
    EXPECT_EQ(r.count("case"), hokene ? 1 : 0);
    EXPECT_EQ(scopeFlash.playCount, hokene ? 1 : 0);
  }
}

TEST(WeaponShot, ACaseFliesOutAlongTheAnchorsRightAxisWithAnUpwardKick) {
  Range r;
  r.caseSpawn.transform().setEulerAngles({0, 90, 0});  // its right axis points backwards
  r.weapon.OnCaseOut();
  SceneObject* shell = nullptr;
  for (size_t i = 0; i < r.scene.rootCount(); ++i)
    if (r.scene.root(i).name == "case") shell = &r.scene.root(i);
  ASSERT_NE(shell, nullptr);
  EXPECT_NEAR(glm::distance(shell->transform().position(), r.caseSpawn.transform().position()), 0, 1e-5);
  const Vec3 v = shell->getComponent<Rigidbody>()->velocity();
  const Vec3 right = r.caseSpawn.transform().right() * r.weapon.bulletEjectingSpeed;
  EXPECT_NEAR(v.x, right.x, 1e-4);
  EXPECT_NEAR(v.z, right.z, 1e-4);
  EXPECT_GE(v.y, 2 - 1e-4);  // the impulse of 2..4 on a body of mass 1
  EXPECT_LE(v.y, 4 + 1e-4);
}

TEST(WeaponSpread, TheScatterNarrowsWithTheRangeAndHalvesWhileAiming) {
  const struct {
    float range, spread;
    bool aiming;
    double widest;  // the largest angle off the axis the blend allows, radians
  } cases[] = {{100, 0.1f, false, 0.1 / 89.9},
               {100, 0.1f, true, 0.05 / 94.95},
               {10, 0.1f, false, 0.1 / 8.9},
               {100, 0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range << " " << c.spread << " " << c.aiming);
    Range r;
    r.weapon.range = c.range;
    r.hold("Fire2", c.aiming);
    r.frames(1);
    double widest = 0;
    for (int i = 0; i < 500; ++i) {
      const Vec3 d = r.weapon.CalculateSpread(c.spread, r.shootPoint);
      widest = std::max(widest, std::atan2(std::hypot(double(d.x), double(d.y)), double(d.z)));
    }
    EXPECT_LE(widest, c.widest + 1e-4);
    EXPECT_GE(widest, c.widest / 2);
  }
}

}  // namespace
