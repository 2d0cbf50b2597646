/*
 * Exercises HealthManager in two halves: damage, which follows the referer chain and takes effect
 * at once, and a tick repeated every second that notices a death and runs the branch chosen by the
 * kind flags. A killing hit only changes health and, if asked, colliders; sound, counters, effects
 * and removal wait for the tick, so tests stop the simulated clock just before and just after it.
 * One fixture supplies the objects that the branches touch, and a table gives the expected cry and
 * effects for each mix of flags. The remaining tick cases cover the delayed removal, the health
 * text, and scenes where the references are empty.
 */
#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "enemies/enemy.h"
#include "core/lastandfirstscreen.h"
#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/effects/renderer.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::HealthManager;

// ---- damage ----

TEST(HealthDamage, RefererChainsApplyEveryFactorAndShareTheDeadState) {
  gametest::GameWorld w;
  auto& body = w.object("body").addComponent<HealthManager>();
  auto& arm = w.object("arm").addComponent<HealthManager>();
  arm.damageFactor = 2;
  arm.referer = &body;
  body.damageFactor = 0.5f;

  // Each link applies its own factor on the way: 10 * 2 = 20 at the arm, then 20 * 0.5 = 10 at the
  // body. Only the end of the chain loses health, so the arm keeps its 100.
  arm.ApplyDamage(10);
  EXPECT_FLOAT_EQ(body.health, 90);
  EXPECT_FLOAT_EQ(arm.health, 100);

  // IsDead follows the same chain, so a part is dead exactly when the body it refers to is.
  body.health = 0;
  EXPECT_TRUE(arm.IsDead());
  EXPECT_TRUE(body.IsDead());
  arm.health = 0;
  body.health = 5;
  EXPECT_FALSE(arm.IsDead());  // its own health no longer counts
}

TEST(HealthDamage, ARefererLoopEndsBeforeItRepeats) {
  gametest::GameWorld w;
  auto& a = w.object("a").addComponent<HealthManager>();
  auto& b = w.object("b").addComponent<HealthManager>();
  a.referer = &b;
  b.referer = &a;
  // The walk goes from a to b and stops there, because the next link leads back to a. So b counts
  // as the end of the chain and takes the whole 30.
  a.ApplyDamage(30);  // would never return if the chain were followed for ever
  EXPECT_FLOAT_EQ(b.health, 70);
  EXPECT_FLOAT_EQ(a.health, 100);
  EXPECT_FALSE(a.IsDead());
}

TEST(HealthDamage, AKillingHitLeavesExactlyZeroAndDisablesEveryColliderOfTheBody) {
  gametest::GameWorld w;
  SceneObject& target = w.object("target");
  SceneObject& limb = w.object("limb", &target);
  SceneObject& hidden = w.object("hidden", &limb);
  // An inactive descendant still has to lose its collider, or it would block things again if the
  // limb were shown later.
  hidden.setActive(false);
  std::vector<Collider*> colliders = {&target.addComponent<BoxCollider>(), &limb.addComponent<SphereCollider>(),
                                      &hidden.addComponent<CapsuleCollider>()};
  auto& h = target.addComponent<HealthManager>();
  h.removeColliderOnDeath = true;

  // 60 of 100 leaves 40, so the target lives and its colliders must stay on.
  h.ApplyDamage(60);
  for (Collider* c : colliders) EXPECT_TRUE(c->enabled());
  // The hit exceeds the 40 left; health stops at exactly 0 instead of going to -110.
  h.ApplyDamage(150);
  EXPECT_EQ(h.health, 0.0f);
  for (Collider* c : colliders) EXPECT_FALSE(c->enabled()) << c->object().name;

  h.ApplyDamage(10);  // dead: ignored
  EXPECT_EQ(h.health, 0.0f);
  h.health -= 10;  // direct writes still go through
  EXPECT_FLOAT_EQ(h.health, -10);
}

TEST(HealthDamage, WithoutTheFlagTheCollidersStay) {
  gametest::GameWorld w;
  SceneObject& target = w.object("target");
  auto& box = target.addComponent<BoxCollider>();
  // The flag keeps its default here, so even a hit far above full health leaves the collider
  // alone.
  target.addComponent<HealthManager>().ApplyDamage(500);
  EXPECT_TRUE(box.enabled());
}

// ---- the tick ----

// A target with every part the death branches touch, "remy" with the board and counters,
// and a zombie board of its own.
struct Target {
  gametest::GameWorld w;
  // The board must come before the counters: the next member looks up "remy" by name and uses the
  // result without a check.
  isledrop::soundfilesmanage& board = w.remyBoard();
  isledrop::lastandfirstscreen& counters = w.scene().find("remy")->addComponent<isledrop::lastandfirstscreen>();
  SceneObject& root = w.object("target");
  HealthManager& health = root.addComponent<HealthManager>();
  isledrop::enemy& walker = root.addComponent<isledrop::enemy>();
  NavAgent& agent = root.addComponent<NavAgent>();
  SceneObject& tankexp = w.object("tankexp", &root);
  SceneObject& heliexpl = w.object("heliexpl", &root);
  Renderer& tankbod = w.object("tankbod", &root).addComponent<Renderer>();
  Renderer& helibod = w.object("helibod", &root).addComponent<Renderer>();
  isledrop::enemy& helic = w.object("helic", &root).addComponent<isledrop::enemy>();
  Animator& rotor = w.object("helicrotor", &root).addComponent<Animator>();
  SceneObject& incar = w.object("incar");
  SceneObject& outcar = w.object("outcar");
  Material& ash = w.scene().addAsset<Material>("ash");

  Target() {
    counters.alived = 30;
    // Parts start in the opposite state to the one their branch sets, so a change proves that the
    // branch ran and no change proves that it did not.
    tankexp.setActive(false);
    heliexpl.setActive(false);
    helic.gravity = false;
    SceneObject& zombieVoice = w.object("zombieVoice");
    auto& zombieBoard = zombieVoice.addComponent<isledrop::soundfilesmanage>();
    // A clip of its own makes the zombie board distinguishable from the one on "remy" in the list
    // of played clips.
    zombieBoard.enemydeath = &w.clip("zombiecry");
    zombieBoard.soundmangerr = &zombieVoice.addComponent<AudioSource>();
    zombieBoard.soundmangerr->playOnAwake = false;

    HealthManager& h = health;
    h.kor = &root;
    h.tankexp = &tankexp;
    h.heliexpl = &heliexpl;
    h.tankbod = &tankbod.object();
    h.helibod = &helibod.object();
    h.helic = &helic.object();
    h.helicrotor = &rotor.object();
    h.incar = &incar;
    h.outcar = &outcar;
    h.ash = &ash;
    h.zombiesdeathsp = &zombieVoice;
  }
  // The first tick runs in frame 1 (t = 0.1), the next at 1.1.
  void killBetweenTicks() {
    // Five frames of 0.1 s end at 0.5, and the 0.6 s after the hit end at 1.1, so exactly one tick
    // has seen the body dead when this returns.
    w.frames(5);
    health.ApplyDamage(1000);
    w.run(0.6);
  }
};

// Values are single bits so that a table row can combine them; Fighter is zero because it means
// that no flag is set.
enum Kind : unsigned { Fighter = 0, Female = 1, Tank = 2, Helicopter = 4, Zombie = 8, Car = 16 };
enum Effect : unsigned {
  None = 0,
  Counted = 1,
  TankExplodes = 2,
  HeliExplodes = 4,
  TankBurns = 8,
  HeliBurns = 16,
  HeliFalls = 32,
  WalkerStops = 64,
  CarPartsGo = 128,
};

struct Branch {
  const char* name;
  unsigned kind;
  const char* cry;  // "" when no branch runs
  unsigned effects;
};

// The mixed rows pin down which flag wins. Female beats Zombie: the cry is the female one and the
// walker keeps going. A car also carries the helicopter flag, and then loses its parts where a
// helicopter would fall and be counted. Tank with Car matches nothing, so there is no sound, no
// count and no removal.
const Branch kBranches[] = {
    {"male fighter", Fighter, "enemydeath", Counted},
    {"female fighter", Female, "femaledeath", Counted},
    {"female zombie", Female | Zombie, "femaledeath", Counted},
    {"tank", Tank, "tankvanga", Counted | TankExplodes | TankBurns},
    {"helicopter", Helicopter, "helivange", Counted | HeliExplodes | HeliBurns | HeliFalls},
    {"zombie", Zombie, "zombiecry", Counted | WalkerStops},
    {"car", Helicopter | Car, "helivange", HeliExplodes | HeliBurns | CarPartsGo},
    {"no branch fits", Tank | Car, "", None},
};

TEST(HealthTick, EachDeathBranchRunsItsStepsOnceAtTheNextTick) {
  for (const Branch& b : kBranches) {
    SCOPED_TRACE(b.name);
    Target t;
    HealthManager& h = t.health;
    h.female = b.kind & Female;
    h.istank = b.kind & Tank;
    h.ishelicopter = b.kind & Helicopter;
    h.iszombie = b.kind & Zombie;
    h.iscar = b.kind & Car;
    auto has = [&](Effect e) { return (b.effects & e) != 0; };
    // These references turn empty when their object is destroyed, which makes them usable after
    // the removal; t.root itself must not be touched then.
    Ref<SceneObject> root = &t.root, incar = &t.incar, outcar = &t.outcar;

    t.w.frames(5);
    h.ApplyDamage(1000);
    t.w.frames(5);  // t = 1.0: the tick has not looked yet
    EXPECT_TRUE(t.w.plays().empty());
    EXPECT_FLOAT_EQ(t.counters.kills, 0);
    t.w.frames(1);  // the tick at 1.1

    const bool handled = *b.cry != '\0';
    EXPECT_EQ(t.w.playedClips(), handled ? std::vector<std::string>{b.cry} : std::vector<std::string>{});
    EXPECT_FLOAT_EQ(t.counters.kills, has(Counted) ? 1 : 0);
    EXPECT_FLOAT_EQ(t.counters.alived, has(Counted) ? 29 : 30);
    // hat set and atka cleared mark a handled death. When no branch fits, both keep their starting
    // values.
    EXPECT_EQ(h.hat, handled);
    EXPECT_EQ(h.atka, !handled);
    EXPECT_EQ(t.tankexp.activeSelf(), has(TankExplodes));
    EXPECT_EQ(t.heliexpl.activeSelf(), has(HeliExplodes));
    EXPECT_EQ(t.tankbod.material == Ref<Material>(&t.ash), has(TankBurns));
    EXPECT_EQ(t.helibod.material == Ref<Material>(&t.ash), has(HeliBurns));
    EXPECT_EQ(t.helic.gravity, has(HeliFalls));
    EXPECT_EQ(t.rotor.enabled(), !has(HeliFalls));
    EXPECT_EQ(t.walker.enabled(), !has(WalkerStops));
    EXPECT_EQ(t.agent.enabled(), !has(WalkerStops));
    EXPECT_EQ(!incar && !outcar, has(CarPartsGo));

    t.w.run(5);  // later ticks count nothing more; a handled body is gone 3 s after its death
    EXPECT_EQ(t.w.plays().size(), handled ? 1u : 0u);
    EXPECT_FLOAT_EQ(t.counters.kills, has(Counted) ? 1 : 0);
    EXPECT_EQ(!root, handled);
  }
}

TEST(HealthTick, ASecondHitBeforeTheTickChangesNothing) {
  Target t;
  t.w.frames(5);
  t.health.ApplyDamage(150);
  // The first hit already brought health to 0 and a dead target ignores further damage, so there
  // is one cry and one kill.
  t.health.ApplyDamage(150);
  EXPECT_EQ(t.health.health, 0.0f);
  t.w.run(0.6);
  EXPECT_EQ(t.w.playedClips(), std::vector<std::string>{"enemydeath"});
  EXPECT_FLOAT_EQ(t.counters.kills, 1);
  EXPECT_FLOAT_EQ(t.counters.alived, 29);

  // The death was handled at 1.1 and the body goes 3 s later, at 4.1. Running 2.9 s and then 0.1 s
  // looks at both sides of that moment.
  Ref<SceneObject> root = &t.root;
  t.w.run(2.9);  // 4.0: still there
  EXPECT_TRUE(root);
  t.w.run(0.1);
  EXPECT_FALSE(root);
}

TEST(HealthTick, OnceHandledEveryTickPlaysDeadAndStopsTheAgent) {
  Target t;
  auto& controller = t.w.scene().addAsset<AnimatorController>("body");
  controller.states = {{"Idle", 1, true}, {"Dead", 2, false}};
  controller.defaultState = "Idle";
  SceneObject& model = t.w.object("model", &t.root);
  Animator& animator = model.addComponent<Animator>();
  animator.controller = &controller;
  t.health.enemy = &model;

  t.killBetweenTicks();  // handled at 1.1
  // The tick that handles the death leaves the animation and the agent as they were. Only the next
  // one, finding the death already handled, plays Dead and stops the agent.
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(t.agent.enabled());
  t.w.run(1);  // 2.1
  EXPECT_EQ(animator.currentState(), "Dead");
  EXPECT_FALSE(t.agent.enabled());
}

TEST(HealthTick, AGlooWallGoesAtTheTickCountedOnlyWhileAtkaHolds) {
  for (bool atka : {true, false}) {
    SCOPED_TRACE(atka ? "atka" : "no atka");
    Target t;
    SceneObject& wall = t.w.object("wall");
    // Here kor is an object apart from the one with the health component, so the test can see that
    // both are removed.
    t.health.kor = &wall;
    t.health.gloostair = true;
    t.health.atka = atka;
    Ref<SceneObject> self = &t.root, kor = &wall;

    // Removal happens within the tick itself, without the 3 s that other bodies stay. Clearing
    // atka suppresses the sound and the count but not the removal.
    t.killBetweenTicks();
    EXPECT_FALSE(self);
    EXPECT_FALSE(kor);
    EXPECT_EQ(t.w.playedClips(), atka ? std::vector<std::string>{"enemydeath"} : std::vector<std::string>{});
    EXPECT_FLOAT_EQ(t.counters.kills, atka ? 1 : 0);
  }
}

TEST(HealthTick, RepeatsEverySecondWithEveryReferenceEmpty) {
  gametest::GameWorld w;  // no "remy", no board, no counters, no parts
  SceneObject& target = w.object("target");
  // Five flags give 32 combinations, each with its own component on the same object.
  for (unsigned kind = 0; kind < 32; ++kind) {  // every mix of the kind flags
    auto& h = target.addComponent<HealthManager>();
    h.female = kind & Female;
    h.istank = kind & Tank;
    h.ishelicopter = kind & Helicopter;
    h.iszombie = kind & Zombie;
    h.iscar = kind & Car;
    h.isPlayer = true;  // no health text in this scene either
    // Dead from the start, so every combination meets the death code in its first tick.
    h.health = 0;
  }
  w.frames(1);
  // A tick that gave up on an empty reference could lose its repeat; the invocation must still be
  // pending after the first tick and after three more seconds.
  for (const auto& c : target.components()) EXPECT_TRUE(c->isInvoking("hos"));
  w.run(3);
  for (const auto& c : target.components()) {
    auto& h = static_cast<HealthManager&>(*c);
    EXPECT_TRUE(h.isInvoking("hos"));
    EXPECT_FALSE(h.soundsmana);
  }
}

TEST(HealthTick, WritesTheHealthTextFromTheSecondTick) {
  gametest::GameWorld w;
  Text& text = w.widget<Text>("UI/InGameUI/CharacterStatus/HealthText");
  auto& h = w.object("survivor").addComponent<HealthManager>();
  h.isPlayer = true;
  w.frames(1);  // the first tick runs before the text is known
  EXPECT_EQ(text.text, "");
  // 100 - 27.5 = 72.5, and the tick at 1.1 prints it without trailing zeros.
  h.ApplyDamage(27.5f);
  w.run(1);
  EXPECT_EQ(text.text, "HP: 72.5");
  h.ApplyDamage(100);
  w.run(1);
  EXPECT_EQ(text.text, "HP: 0");
  // ApplyDamage stops at zero, so a negative value needs a direct write; the text shows it as it
  // is.
  h.health = -67;
  w.run(1);
  EXPECT_EQ(text.text, "HP: -67");
}

// The counters are present in this scene and still stay untouched, because the tick handles deaths
// before it looks up the board. The death is marked as handled all the same.
TEST(HealthTick, TheFirstTickFindsNoBoardSoAnEarlyDeathIsHandledUncounted) {
  Target t;
  t.health.health = 0;
  t.w.frames(1);
  EXPECT_TRUE(t.health.hat);
  EXPECT_FALSE(t.health.atka);
  EXPECT_TRUE(t.w.plays().empty());
  EXPECT_FLOAT_EQ(t.counters.kills, 0);
  EXPECT_TRUE(t.health.soundsmana);  // filled at the end of that tick
}

}  // namespace
