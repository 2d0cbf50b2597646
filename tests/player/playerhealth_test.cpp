/*
 * Checks how health is lost, shown and ended: first by calling ApplyDamage directly, then through
 * the tick of playerhealth, and last through the bar that mirrors it. The first tests run no
 * frames, because ApplyDamage acts at once. The tick tests share the Remy fixture and write the
 * health field themselves, then step the world by one second, which holds one tick. What the tick
 * did is read from the text, the animator state, the log of played clips and the lose screen.
 */
#include "player/playerhealth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::playerhealth;

// The factor multiplies the damage: 20 x 2 takes 100 to 60, and 45 x 2 would give -30 but is
// stored as 0.
TEST(PlayerHealth, ApplyDamageStopsAtZeroAndThenIgnoresHits) {
  gametest::GameWorld w;
  auto& h = w.object("remy").addComponent<playerhealth>();
  h.damageFactor = 2;
  h.ApplyDamage(20);
  EXPECT_FLOAT_EQ(h.health, 60);
  h.ApplyDamage(45);
  EXPECT_EQ(h.health, 0.0f);
  EXPECT_TRUE(h.IsDead());
  h.ApplyDamage(10);
  EXPECT_EQ(h.health, 0.0f);
}

// The hit is passed on to the car, 100 to 70, and the seat's own health stays at 100. IsDead also
// reads the car, so the seat counts as dead while its own health is full.
TEST(PlayerHealth, WithARefererTheDamageAndTheDeadStateAreItsBodys) {
  gametest::GameWorld w;
  auto& car = w.object("car").addComponent<isledrop::HealthManager>();
  auto& seat = w.object("seat").addComponent<playerhealth>();
  seat.referer = &car;
  seat.ApplyDamage(30);
  EXPECT_FLOAT_EQ(seat.health, 100);
  EXPECT_FLOAT_EQ(car.health, 70);
  car.health = 0;
  EXPECT_TRUE(seat.IsDead());
}

TEST(PlayerHealth, AFatalHitTriggersDeadAndMayDropEveryCollider) {
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "removing" : "keeping");
    gametest::GameWorld w;
    SceneObject& remy = w.object("remy");
    auto& animator = remy.addComponent<Animator>();
    auto& own = remy.addComponent<CapsuleCollider>();
    SceneObject& arm = w.object("arm", &remy);
    // An inactive child with its own collider: removal has to reach hidden parts as well as the
    // body itself.
    arm.setActive(false);
    auto& hidden = arm.addComponent<BoxCollider>();
    auto& h = remy.addComponent<playerhealth>();
    h.animator = &animator;
    h.removeColliderOnDeath = remove;
    // Leaves 1 health, so neither the trigger nor the removal may happen yet. The next hit of 5
    // crosses zero.
    h.ApplyDamage(99);
    EXPECT_FALSE(animator.getBool(Name("Dead")));
    EXPECT_TRUE(own.enabled());
    h.ApplyDamage(5);
    EXPECT_EQ(h.health, 0);
    EXPECT_TRUE(animator.getBool(Name("Dead")));
    // Removal means disabling: the collider components still exist and can be asked for their
    // state.
    EXPECT_EQ(own.enabled(), !remove);
    EXPECT_EQ(hidden.enabled(), !remove);
  }
}

// "remy" with its board, animator, health text and lose screen; the first tick has run.
struct Remy {
  Remy() {
    body.states = {{"Idle", 1, true}, {"hurt", 0.5f, false}, {"Dead", 2, false}, {"save", 1, false}};
    body.defaultState = "Idle";
    animator.controller = &body;
    lose.setActive(false);
    h.isPlayer = true;
    h.Coffinscreen = &lose;
    // Uses up the tick of the first frame before a test sets its values, so each later tick()
    // holds exactly one.
    w.frames(1);
  }
  void tick() { w.run(1); }
  long played(std::string_view clip) {
    const auto clips = w.playedClips();
    return std::count(clips.begin(), clips.end(), clip);
  }

  gametest::GameWorld w;
  // remyBoard() has to come before the find below, since it creates the "remy" object that the
  // find dereferences.
  isledrop::soundfilesmanage& board = w.remyBoard();
  SceneObject& remy = *w.scene().find("remy");
  Text& text = w.widget<Text>("UI/InGameUI/CharacterStatus/HealthText");
  SceneObject& lose = w.object("LoseScreen");
  AnimatorController& body = w.scene().addAsset<AnimatorController>("body");
  Animator& animator = remy.addComponent<Animator>();
  playerhealth& h = remy.addComponent<playerhealth>();
};

// Within one tick the text is written first and the health is then limited to 0 to 100. A written
// 123 therefore shows as "HP: 123" while the field already holds 100.
TEST(PlayerHealthTick, TheTextShowsTheWrittenHealthBeforeTheClamp) {
  Remy t;
  const struct {
    float written;
    const char* shown;
    float ticked;
  } cases[] = {{123, "HP: 123", 100}, {72.5f, "HP: 72.5", 72.5f}, {-40, "HP: -40", 0}, {55.5f, "HP: 55.5", 55.5f}};
  for (const auto& c : cases) {
    t.h.health = c.written;
    t.tick();
    EXPECT_EQ(t.text.text, c.shown);
    EXPECT_FLOAT_EQ(t.h.health, c.ticked) << c.written;
  }
  // A value within the limits is left alone, so a second tick shows the same text.
  t.tick();
  EXPECT_EQ(t.text.text, "HP: 55.5");
}

// A reaction costs one health, plays the clip and the state, and sets the latch. 89.7 reacts and
// 89.4 does not, nor does 85, so the band is narrow; 10 and 9.4 show the same lower edge further
// down. A car or a set latch prevents it at 90.
TEST(PlayerHealthTick, AHurtReactionFiresInsideABandWithTheLatchClear) {
  const struct {
    float health;
    bool iscar, latched;
    float after;
  } cases[] = {
      {90, false, false, 89},       {85, false, false, 85}, {89.7f, false, false, 88.7f},
      {89.4f, false, false, 89.4f}, {10, false, false, 9},  {9.4f, false, false, 9.4f},
      {50.5f, false, false, 50.5f}, {90, true, false, 90},  {90, false, true, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << (c.iscar ? " car" : "") << (c.latched ? " latched" : ""));
    Remy t;
    t.h.iscar = c.iscar;
    t.h.uhwkora = c.latched;
    t.h.uhwkorbe = 5;  // mid-countdown: the latch stays as it is
    t.h.health = c.health;
    t.tick();
    // Derived from the table: health that changed means a reaction was expected, and the checks
    // below follow from it.
    const bool hurt = c.after != c.health;
    EXPECT_FLOAT_EQ(t.h.health, c.after);
    EXPECT_EQ(t.played("hurt"), hurt ? 1 : 0);
    EXPECT_EQ(t.animator.currentState(), hurt ? "hurt" : "Idle");
    EXPECT_EQ(t.h.uhwkora, hurt || c.latched);
  }
}

// From 0.15 the first tick leaves 0.05, so the latch set by that hit survives into the second
// tick. There 80 gets no reaction, and the countdown passes zero, wraps to 10 and clears the
// latch.
TEST(PlayerHealthTick, TheLatchHoldsUntilTheCountdownWrapsAndThenClearsEveryTick) {
  Remy t;
  t.h.uhwkorbe = 0.15f;  // falls by one frame time (0.1) per tick
  t.h.health = 90;
  t.tick();
  EXPECT_FLOAT_EQ(t.h.health, 89);
  t.h.health = 80;
  t.tick();  // latched; the countdown wraps to 10 at the end of this tick
  EXPECT_FLOAT_EQ(t.h.health, 80);
  EXPECT_FLOAT_EQ(t.h.uhwkorbe, 10);
  EXPECT_FALSE(t.h.uhwkora);
  t.tick();
  EXPECT_FLOAT_EQ(t.h.health, 79);
  t.h.health = 70;
  t.tick();  // 9.9: still near the top, so cleared again
  EXPECT_FLOAT_EQ(t.h.health, 69);
  EXPECT_EQ(t.played("hurt"), 3);
}

TEST(PlayerHealthTick, DeathShowsTheLoseScreenOnceAndOnlyTheReviveEndsIt) {
  Remy t;
  t.h.health -= 500;  // the water
  // Half a second holds no tick, so the health is at -400 but nothing has reacted to it yet.
  t.w.run(0.5);
  EXPECT_FALSE(t.lose.activeSelf()) << "only the tick looks";
  t.w.run(0.5);
  EXPECT_TRUE(t.lose.activeSelf());
  EXPECT_EQ(t.text.text, "HP: -400");
  EXPECT_EQ(t.h.health, 0);
  EXPECT_EQ(t.animator.currentState(), "Dead");
  EXPECT_TRUE(t.h.isdeadnow && t.h.deadanimplayer);

  // ApplyDamage ignores the hit because health is already 0. The direct write below bypasses that
  // check and goes to -30 until the tick limits it.
  t.h.ApplyDamage(10);
  EXPECT_EQ(t.h.health, 0);
  t.h.health -= 30;
  // Puts another state on the animator, so finding "Dead" after the tick proves that it was played
  // again.
  t.animator.play("save");
  t.tick();
  EXPECT_EQ(t.h.health, 0) << "the clamp undoes a direct hit";
  EXPECT_EQ(t.animator.currentState(), "Dead") << "replayed every tick";
  EXPECT_EQ(t.played("playerdeath"), 1);

  // The revive.
  t.lose.setActive(false);
  // Health has to be above zero before the next tick, since a tick that finds none would start the
  // death again.
  t.h.health = 100;
  t.animator.play("save");
  t.h.watchedvideo();
  t.tick();
  EXPECT_EQ(t.animator.currentState(), "save");
  EXPECT_FALSE(t.lose.activeSelf());
  EXPECT_FALSE(t.h.IsDead());

  // After the revive a new death runs in full again, with the screen shown and a second death
  // sound.
  t.h.health = -1;
  t.tick();
  EXPECT_TRUE(t.lose.activeSelf());
  EXPECT_EQ(t.played("playerdeath"), 2);
}

// The tick stops where it needs the screen, so -40 is not yet limited and isdeadnow stays false.
// Since the death was not marked as done, the next tick with a screen completes it.
TEST(PlayerHealthTick, AMissingLoseScreenEndsTheTickButNotTheTicking) {
  Remy t;
  t.h.Coffinscreen = nullptr;
  t.h.health = -40;
  t.tick();
  EXPECT_EQ(t.h.health, -40) << "ended before the clamp";
  EXPECT_FALSE(t.h.isdeadnow);
  t.h.Coffinscreen = &t.lose;
  t.tick();
  EXPECT_TRUE(t.lose.activeSelf());
  EXPECT_EQ(t.h.health, 0);
}

// Each tick at zero takes 500 from the HealthManager on the same object, so two seconds bring 100
// to -900. The frame before uses up the seat's first tick while its health is still full.
TEST(PlayerHealthTick, AVehicleAtZeroBurnsItsHealthManagerEveryTick) {
  Remy t;
  SceneObject& car = t.w.object("car");
  auto& hull = car.addComponent<isledrop::HealthManager>();
  auto& seat = car.addComponent<playerhealth>();
  seat.iscar = true;
  seat.Coffinscreen = &t.lose;
  t.w.frames(1);
  hull.atka = false;  // its own death is not under test
  seat.health = 0;
  t.w.run(2);
  EXPECT_FLOAT_EQ(hull.health, 100 - 2 * 500);
  EXPECT_EQ(t.played("hurt"), 0);
}

TEST(HealthBar, MirrorsTheFirstActivePlayerHealthWithinAFullBar) {
  gametest::GameWorld w;
  // Added before the active one, so a search that included inactive objects would be likely to
  // meet this one first.
  SceneObject& hidden = w.object("parkedCar");
  hidden.setActive(false);
  hidden.addComponent<playerhealth>();
  auto& h = w.object("remy").addComponent<playerhealth>();
  auto& fill = w.widget<Image>("UI/InGameUI/HealthBar");
  auto& bar = fill.object().addComponent<isledrop::healthbar>();
  w.frames(1);
  EXPECT_EQ(bar.player.get(), &h);
  // The fill is health / 100 held within 0 to 1, while currenthealth keeps the raw value: 123
  // fills the bar to 1 and -400 empties it.
  for (const auto& [health, shown] : {std::pair{72.5f, 0.725f}, {123.0f, 1.0f}, {-400.0f, 0.0f}}) {
    h.health = health;
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.currenthealth, health);
    EXPECT_FLOAT_EQ(fill.fillAmount, shown) << health;
  }
}

}  // namespace
