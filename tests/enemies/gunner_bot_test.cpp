// The gunner bot's tick: gun hits on the player with their cooldown, grenades at cover,
// rockets, the launch windows after each wrap, and a dead bot.
#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_ai.h"
#include "platform/animation/animator.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::ENEMYAI;

// The frame length is part of the expected results here, because the bot's countdowns fall by
// frame times and not by the length of a tick.
constexpr float kFrame = 1.0f / 60;

// A bot at the origin facing +Z with its health, walker, body and launch points; the player
// straight ahead.
struct Gunner {
  gametest::GameWorld w;
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  SceneObject& body = w.object("body");
  Animator& bodyAnimator = body.addComponent<Animator>();
  SceneObject& enem = w.object("enem");
  isledrop::HealthManager& botHealth = enem.addComponent<isledrop::HealthManager>();
  SceneObject& walkerObject = w.object("enemycon");
  isledrop::enemy& walker = walkerObject.addComponent<isledrop::enemy>();
  SceneObject& player = w.object("player");
  isledrop::playerhealth& playerHealth = player.addComponent<isledrop::playerhealth>();
  SceneObject& rocketTemplate = w.scene().createTemplate("rocket");
  SceneObject& grenadeTemplate = w.scene().createTemplate("grenade");
  SceneObject& gunObject = w.object("gun");
  ENEMYAI& ai = gunObject.addComponent<ENEMYAI>();

  explicit Gunner(float playerDistance) {
    moves.defaultState = "idle";
    // The two action states last 0.2 s and fall back to idle, so a test has to read the state soon
    // after the action or it finds idle again.
    moves.states = {
        {"idle", 1, true, "", {}, ""}, {"shoot", 0.2f, false, "", {}, "idle"}, {"GL", 0.2f, false, "", {}, "idle"}};
    bodyAnimator.controller = &moves;
    // Gun and player share the height y = 1, so the line along +Z from the gun meets the player's
    // capsule.
    gunObject.transform().setPosition({0, 1, 0});
    player.tag = "Player";
    player.transform().setPosition({0, 1, playerDistance});
    player.addComponent<CapsuleCollider>();
    for (SceneObject* t : {&rocketTemplate, &grenadeTemplate}) t->addComponent<Rigidbody>().useGravity = false;
    ai.enem = &enem;
    ai.enemycon = &walkerObject;
    ai.bot = &body;
    ai.Player = &player;
    ai.muzzleflash = &gunObject.addComponent<ParticleSystem>();
    ai.soundManager = &gunObject.addComponent<isledrop::SoundManager>();
    // As a child of the gun the point lies at (0, 1, 1) in the world; rockets and grenades both
    // start there.
    SceneObject& launchPoint = w.object("launch", &gunObject);
    launchPoint.transform().localPosition = {0, 0, 1};
    ai.Spwanpoint = &launchPoint;
    ai.RSpwanpoint = &launchPoint;
    ai.grenadepr = &grenadeTemplate;
    ai.Rgrenadepr = &rocketTemplate;
  }
  // The wall is 0.5 thick, so its near face lies 0.25 before z. At 4 by 4 it covers the gun's line
  // to the player.
  SceneObject& wallAt(float z) {
    SceneObject& wall = w.object("wall");
    wall.transform().setPosition({0, 1, z});
    wall.addComponent<BoxCollider>().size = {4, 4, 0.5f};
    return wall;
  }
  int clones(std::string_view name) { return w.rootsNamed(name); }
  void run(double seconds) { w.run(seconds, kFrame); }
};

TEST(GunnerBot, AGunHitTakesDamagefireAndCoolsDownForAbout21Periods) {
  Gunner g(9);
  // Starts the gun without a cooldown, so the first hit need not be waited for.
  g.ai.botfr = 0;
  std::vector<double> hits;
  std::string stateAtHit;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    // A hit shows only as a drop in health between two frames. Time and animator state are taken
    // in that same frame, since the shoot state is over long before the next hit some 2.1 s later.
    const float before = g.playerHealth.health;
    g.w.frames(1, kFrame);
    if (g.playerHealth.health >= before) continue;
    hits.push_back(g.w.runtime.time().time());
    stateAtHit = g.bodyAnimator.currentState();
  }
  ASSERT_GE(hits.size(), 2u);
  // One point for each recorded hit; a hit that took more, or two within one frame, would break
  // the sum.
  EXPECT_FLOAT_EQ(g.playerHealth.health, 100 - static_cast<float>(hits.size()));
  EXPECT_NEAR(hits[1] - hits[0], 2.1, 0.05);
  EXPECT_TRUE(g.walker.isattackng);
  EXPECT_EQ(stateAtHit, "shoot");
}

TEST(GunnerBot, AtExactlyMaxDistNeitherGunNorGrenadeButARocket) {
  // Gun, grenade and rocket are all made ready, so the distance alone decides. At exactly the
  // limit the gun and the grenade must hold back, while at 9 the gun does hit.
  Gunner g(10);
  g.ai.botfr = 0;
  g.ai.grenadethrow = true;
  g.ai.rpgthrow = true;
  g.run(0.5);
  EXPECT_FLOAT_EQ(g.playerHealth.health, 100);
  EXPECT_EQ(g.clones("grenade"), 0);
  EXPECT_EQ(g.clones("rocket"), 1);
  EXPECT_FALSE(g.ai.rpgthrow);
  EXPECT_FALSE(g.ai.grenadethrow) << "a rocket also cancels a ready grenade";
}

TEST(GunnerBot, CoverDrawsAGrenadeOnlyInTheWindowAfterAWrap) {
  // The two counts lie on either side of 5.5. With 6 the grenade flies and its flag is cleared;
  // with 5 the flag stays set for later.
  for (const float count : {6.0f, 5.0f}) {
    Gunner g(9);
    g.wallAt(5);
    g.ai.grenadethrow = true;
    g.ai.grecount = count;
    g.run(0.2);
    EXPECT_EQ(g.clones("grenade"), count >= 5.5f ? 1 : 0) << count;
    EXPECT_EQ(g.ai.grenadethrow, count < 5.5f) << count;
  }
}

TEST(GunnerBot, NothingAheadMeansNeitherGunNorGrenade) {
  Gunner g(9);
  g.player.transform().setPosition({20, 1, 0});  // beside the bot, not in front
  // The player is about 20 away, so the limit is raised to 50: the empty line ahead must be the
  // reason for holding fire, not the distance.
  g.ai.MaxDist = 50;
  g.ai.botfr = 0;
  g.ai.grenadethrow = true;
  g.run(0.5);
  EXPECT_FLOAT_EQ(g.playerHealth.health, 100);
  EXPECT_EQ(g.clones("grenade"), 0);
}

TEST(GunnerBot, OneRocketPerWrapOfItsCountdown) {
  Gunner g(40);
  g.ai.rpgthrow = true;
  // At 60 frames a second the countdown loses 2/60 every 0.1 s, about a third of a unit per
  // second. The 21 s of this test take off some seven units, and the count of rockets must not
  // grow in that time.
  g.run(1);
  EXPECT_EQ(g.clones("rocket"), 1);
  EXPECT_FALSE(g.ai.rpgthrow);
  // The countdown falls by two frame times every 0.1 s: a unit takes about 3 seconds.
  g.run(20);
  EXPECT_EQ(g.clones("rocket"), 1);
}

TEST(GunnerBot, ADeadBotStopsItsGunAndGrenadeButStillLaunchesAReadyRocket) {
  Gunner g(9);
  g.botHealth.health = 0;
  // At 9 with no cooldown a living bot would hit at once, so unchanged health can only come from
  // its death.
  g.ai.botfr = 0;
  g.ai.rpgthrow = true;
  g.run(0.5);
  EXPECT_FLOAT_EQ(g.playerHealth.health, 100);
  EXPECT_EQ(g.clones("rocket"), 1);
}

// Whatever piece of the hit is missing, the gun still cools down: one hit in 0.3 s, not one
// per tick, and the pieces that are there still do their part.
TEST(GunnerBot, AMissingPieceOfAHitUndoesOnlyItsStepAndTheGunStillCoolsDown) {
  for (const char* missing : {"muzzleflash", "soundManager", "bot", "enemycon"}) {
    SCOPED_TRACE(missing);
    Gunner g(9);
    const std::string_view piece = missing;
    if (piece == "muzzleflash") g.ai.muzzleflash = {};
    if (piece == "soundManager") g.ai.soundManager = {};
    if (piece == "bot") g.ai.bot = {};
    if (piece == "enemycon") g.ai.enemycon = {};
    // Counted on the component itself, as the bot's own reference may be the missing piece, and as
    // a difference, so that earlier plays do not matter.
    const int flashesBefore = g.gunObject.getComponent<ParticleSystem>()->playCount;
    g.ai.gunFireSound = &g.w.scene().addAsset<AudioClip>("bang");
    g.ai.botfr = 0;
    g.w.frames(2, kFrame);
    EXPECT_EQ(g.gunObject.getComponent<ParticleSystem>()->playCount - flashesBefore, piece == "muzzleflash" ? 0 : 1);
    EXPECT_EQ(g.w.plays().size(), piece == "soundManager" ? 0u : 1u);
    EXPECT_EQ(g.bodyAnimator.currentState(), piece == "bot" ? "idle" : "shoot");
    // Still well inside the cooldown of about 2.1 s, so the total must stay at one hit; a cooldown
    // skipped because of the missing piece would show as more lost health.
    g.run(0.3);
    EXPECT_FLOAT_EQ(g.playerHealth.health, 99);
  }
}

TEST(GunnerBot, ItsShotHurtsThePlayerThroughApplyDamageAndSetsTheTimerToOne) {
  Gunner g(9);
  g.ai.shootPoint = &g.gunObject;
  g.ai.upgradeDamage = 3;  // a bot's upgrade factors start at 0
  // One frame puts the player's collider in place before shoot is called by hand, outside the
  // bot's own tick.
  g.w.frames(1, kFrame);
  // Brings the timer up to the fire rate so that the shot is due at once; afterwards it must read
  // 1.
  g.ai.fireTimer = g.ai.fireRate;
  g.ai.shoot();
  EXPECT_FLOAT_EQ(g.playerHealth.health, 100 - 17);
  EXPECT_FLOAT_EQ(g.ai.fireTimer, 1);
  EXPECT_EQ(g.ai.loadedBullets, 29);
}

}  // namespace
