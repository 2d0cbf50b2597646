#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/health_manager.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"
#include "weapons/melee.h"

namespace {

using namespace engine;

// A melee bot at the origin looking along +z at the player five units ahead, with both
// attack controllers (disabled until a test picks one), a spark template and the states of
// every attack.
struct Sparring {
  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  isledrop::playerhealth& player = remy.addComponent<isledrop::playerhealth>();
  SceneObject& body = w.object("bot");
  isledrop::HealthManager& own = body.addComponent<isledrop::HealthManager>();
  Animator& animator = body.addComponent<Animator>();
  AnimatorController& states = w.scene().addAsset<AnimatorController>("melee");
  isledrop::punch& fists = body.addComponent<isledrop::punch>();
  isledrop::boxkataxpan& armed = body.addComponent<isledrop::boxkataxpan>();

  Sparring() {
    remy.tag = "Player";
    remy.transform().setPosition({0, 0, 5});
    remy.addComponent<BoxCollider>();
    states.defaultState = "idle";
    states.states = {{"idle", 1, true, "", {}, ""},
                     {"punch", 1, false, "", {}, "idle"},
                     {"kxp", 1, false, "", {}, "idle"},
                     {"pan", 1, false, "", {}, "idle"}};
    animator.controller = &states;
    auto& sounds = body.addComponent<isledrop::SoundManager>();
    SceneObject& spark = w.scene().createTemplate("Spark");
    fists.enem = armed.enem = &body;
    fists.bot = armed.bot = &body;
    fists.gunFireSound = armed.gunFireSound = &w.clip("thud");
    fists.soundManager = armed.soundManager = &sounds;
    fists.hitParticle = armed.hitParticle = &spark;
    fists.Player = armed.Player = &remy;
    fists.damaege = armed.damaege = 10;
    fists.setEnabled(false);
    armed.setEnabled(false);
  }
  void wall(Vec3 at) {
    SceneObject& o = w.object("wall");
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>();
  }
  int sounds() { return static_cast<int>(w.plays().size()); }
  int sparks() { return w.rootsNamed("Spark"); }
};

TEST(Melee, AFistBotSwingsInEveryFrameItSeesThePlayerCloseAndStartsItsAttackOver) {
  Sparring s;
  s.fists.setEnabled(true);
  s.w.frames(3);
  EXPECT_EQ(s.sounds(), 3);
  EXPECT_EQ(s.sparks(), 3);
  EXPECT_EQ(s.animator.currentState(), "punch");
  EXPECT_NEAR(s.animator.normalizedTime(), 0.1f, 1e-5f) << "restarted in each frame, not kept playing";
  EXPECT_FLOAT_EQ(s.player.health, 100) << "the blow is the animation event's to land";
}

TEST(Melee, NoSwingOutOfReachOutOfSightOrWhenTheBotIsDead) {
  const auto playerAt = [](Vec3 at) { return [at](Sparring& s) { s.remy.transform().setPosition(at); }; };
  const auto wallAt = [](Vec3 at) { return [at](Sparring& s) { s.wall(at); }; };
  const struct {
    const char* why;
    std::function<void(Sparring&)> setUp;
  } cases[] = {
      {"12 units away, reach 10", playerAt({0, 0, 12})},
      {"beside the bot", playerAt({3, 0, 0})},
      {"a wall in between", wallAt({0, 0, 2})},
      {"the bot is dead", [](Sparring& s) { s.own.health = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Sparring s;
    c.setUp(s);
    s.fists.setEnabled(true);
    s.w.frames(3);
    EXPECT_EQ(s.sounds(), 0);
    EXPECT_EQ(s.sparks(), 0);
    EXPECT_EQ(s.animator.currentState(), "idle");
  }
}

TEST(Melee, AnArmedBotSwingsItsWeaponAndAnUnarmedOneHitsOnceForEachLandedBlow) {
  for (const auto& [katana, pan, state] : {std::tuple{true, false, "kxp"}, {false, true, "pan"}}) {
    SCOPED_TRACE(state);
    Sparring s;
    s.armed.iskatana = katana;
    s.armed.ispan = pan;
    s.armed.setEnabled(true);
    s.w.frames(2);
    EXPECT_EQ(s.animator.currentState(), state);
    EXPECT_NEAR(s.animator.normalizedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(s.sounds(), 2);
  }

  Sparring s;
  s.armed.iskatana = s.armed.ispan = false;
  s.armed.shouldattack = true;
  s.armed.setEnabled(true);
  s.w.frames(3);
  EXPECT_FLOAT_EQ(s.player.health, 90);
  EXPECT_FALSE(s.armed.shouldattack);
  EXPECT_EQ(s.sounds(), 1);
  EXPECT_EQ(s.sparks(), 1);
  EXPECT_EQ(s.animator.currentState(), "idle");
}

}  // namespace
