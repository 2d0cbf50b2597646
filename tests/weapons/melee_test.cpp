#include "weapons/melee.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/health_manager.h"
#include "core/registries.h"
#include "core/sound_manager.h"
#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/core/events.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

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
  int rootsNamed(std::string_view name) { return w.rootsNamed(name); }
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

struct DamageHeard : EventListener {
  std::vector<std::string> by;
  void onEvent(const Event& e) override {
    if (e.kind == "damage") by.emplace_back(e.text("by"));
  }
};

// The blow is the animation's: its event reaches the bot's own sound board, which lands it.
// A swing starts the state over in every frame, so a blow later in the clip lands only once
// the bot stops swinging and the clip plays on.
TEST(Melee, TheBlowLandsWhenTheAttackAnimationReachesTheBoardOnceForEachEvent) {
  Sparring s;
  s.states.states[1].events = {{0.5f, "fistsound"}};
  auto& board = s.body.addComponent<isledrop::soundfilesmanage>();
  board.thisenem = &s.body;
  DamageHeard heard;
  const ScopedListener listening(s.w.runtime.events(), heard);
  s.fists.setEnabled(true);
  s.w.frames(4);
  EXPECT_FLOAT_EQ(s.player.health, 100);
  s.remy.transform().setPosition({0, 0, 12});  // out of reach: the last swing plays on
  s.w.frames(4);
  EXPECT_FLOAT_EQ(s.player.health, 90);
  EXPECT_TRUE(s.fists.shouldattack);
  EXPECT_EQ(heard.by, std::vector<std::string>{"bot"}) << "reported as the bot's damage";
  s.w.frames(10);
  EXPECT_FLOAT_EQ(s.player.health, 90) << "one event, one blow";
}

// The melee copies carry the bots' gun: a shot goes to the player's health through its
// ApplyDamage and marks the hit by the target's kind.
TEST(Melee, TheCopiesShotHurtsThePlayerAndMarksTheHitByItsKind) {
  const struct {
    const char* kind;
    int sparks, blood;
  } cases[] = {{"none", 1, 0}, {"BIO", 0, 1}, {"MECH", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Sparring s;
    SceneObject& bloodTemplate = s.w.scene().createTemplate("Gore");
    s.w.object("PrefabManager").addComponent<isledrop::PrefabManager>().prefabs = {{"BloodEffect", &bloodTemplate}};
    if (std::string_view(c.kind) != "none")
      s.remy.addComponent<isledrop::EnemyType>().type =
          std::string_view(c.kind) == "BIO" ? isledrop::EnemyType::Type::BIO : isledrop::EnemyType::Type::MECH;
    s.fists.shootPoint = &s.body;
    s.fists.upgradeDamage = 3;  // the bots' damage factor starts at 0
    s.fists.MaxDist = 0;        // no swings: only the shot
    s.fists.setEnabled(true);
    s.w.frames(1);  // set up
    s.fists.fireTimer = s.fists.fireRate;
    s.fists.shoot();
    EXPECT_FLOAT_EQ(s.player.health, 100 - 17);
    EXPECT_EQ(s.sparks(), c.sparks);
    EXPECT_EQ(s.rootsNamed("Gore"), c.blood);
    EXPECT_FLOAT_EQ(s.fists.fireTimer, 1);
    EXPECT_EQ(s.fists.loadedBullets, 29);
  }
}

}  // namespace
