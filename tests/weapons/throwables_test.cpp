// The player's launchers and the counters of grenades, rockets and health kits.
#include "weapons/throwables.h"

#include <gtest/gtest.h>

#include "camera/third_person_camera.h"
#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"
#include "player/playermovement.h"
#include "tests/support/game_world.h"
#include "weapons/item_counters.h"
#include "weapons/scopes.h"

namespace {

using namespace engine;
using isledrop::grenadevalue;

// "remy" with its sound board and animator, a spawn point facing +X, a heavy projectile
// template and a counter the launchers lower.
struct Launchers {
  gametest::GameWorld w;
  isledrop::soundfilesmanage& board = w.remyBoard();
  SceneObject& remy = board.object();
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  Animator& animator = remy.addComponent<Animator>();
  SceneObject& spawn = w.object("Spawn");
  SceneObject& projectile = w.scene().createTemplate("projectile");
  grenadevalue& counter = w.object("Counter").addComponent<grenadevalue>();

  Launchers() {
    moves.defaultState = "idle";
    moves.states = {{"idle", 1, true, "", {}, ""}, {"gt", 0.5f, false, "", {}, "idle"}};
    animator.controller = &moves;
    spawn.transform().setPosition({1, 2, 3});
    spawn.transform().setEulerAngles({0, 90, 0});
    Rigidbody& body = projectile.addComponent<Rigidbody>();
    body.mass = 4;  // the launch speed ignores it
    body.useGravity = false;
    projectile.addComponent<SphereCollider>().radius = 0.1f;
    counter.gv = 3;
    w.frames(1);
  }

  // The clones of the projectile template.
  std::vector<SceneObject*> thrown() {
    std::vector<SceneObject*> found;
    for (size_t i = 0; i < w.runtime.scene()->rootCount(); ++i)
      if (SceneObject& o = w.runtime.scene()->root(i); o.name == "projectile") found.push_back(&o);
    return found;
  }
  void expectOneThrownAt(float speed) {
    const std::vector<SceneObject*> clones = thrown();
    ASSERT_EQ(clones.size(), 1u);
    const Transform& t = clones[0]->transform();
    EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 2, 3)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(t.forward(), spawn.transform().forward()), 0, 1e-4f);
    const Vec3 v = clones[0]->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::distance(v, spawn.transform().forward() * speed), 0, 1e-3f);
  }
};

TEST(GrenadeThrow, LaunchThrowsOneGrenadeAtFullSpeedPlaysTheThrowAndLeavesTheCountingToTheButton) {
  Launchers l;
  auto& thrower = l.w.object("Thrower").addComponent<isledrop::grenadethrow>();
  thrower.Spwanpoint = &l.spawn;
  thrower.grenadepr = &l.projectile;
  thrower.man = &l.remy;
  thrower.rpf = &l.counter.object();
  thrower.hi = 1;

  thrower.launch();
  l.expectOneThrownAt(200);
  EXPECT_EQ(l.animator.currentState(), "gt");
  EXPECT_EQ(l.w.playedClips(), std::vector<std::string>{"grenadethrow"});
  EXPECT_EQ(l.counter.gv, 3);

  thrower.rpggf();
  EXPECT_EQ(l.counter.gv, 2);
}

TEST(GrenadeThrow, WithoutATemplateOrSpawnPointNothingIsThrownButTheThrowStillPlays) {
  for (bool withTemplate : {false, true}) {
    SCOPED_TRACE(withTemplate);
    Launchers l;
    auto& thrower = l.w.object("Thrower").addComponent<isledrop::grenadethrow>();
    if (withTemplate) thrower.grenadepr = &l.projectile;  // and no spawn point
    thrower.man = &l.remy;
    thrower.launch();
    EXPECT_TRUE(l.thrown().empty());
    EXPECT_EQ(l.animator.currentState(), "gt");
    EXPECT_EQ(l.w.playedClips().size(), 1u);
  }
}

TEST(GrenadeThrow, TheButtonShowsWhileGrenadesAreCountedAndTheHoldMarkerFollowsThePointer) {
  Launchers l;
  auto& thrower = l.w.object("Thrower").addComponent<isledrop::grenadethrow>();
  SceneObject& button = l.w.object("GrenadeButton");
  SceneObject& held = l.w.object("Held");
  held.setActive(false);
  thrower.Gb = &button;
  thrower.gnshowoff = &held;
  for (float count : {2.0f, 0.0f, -1.0f, 0.5f}) {
    thrower.grenaden = count;
    l.w.frames(1);
    EXPECT_EQ(button.activeSelf(), count > 0) << count;
  }
  thrower.PointerDown();
  EXPECT_TRUE(held.activeSelf());
  thrower.PointerUp();
  EXPECT_FALSE(held.activeSelf());
}

TEST(RpgThrow, ALaunchWithTheScopeOnFiresCountsAndBringsBackTheNormalViewAndSpeed) {
  Launchers l;
  // The camera with its scope buttons and the sights whose scope flag it clears.
  SceneObject& rig = l.w.object("CameraRig");
  auto& camera = rig.addComponent<isledrop::ThirdPersonCamera>();
  auto& view = l.w.object("Main").addComponent<Camera>();
  auto& sights = l.w.object("Sights").addComponent<isledrop::scopesandironsigh>();
  SceneObject& scopeOnButton = l.w.object("ScopeOn");
  SceneObject& scopeOffButton = l.w.object("ScopeOff");
  SceneObject& overlay = l.w.object("Overlay");
  camera.Maincamera = &view;
  camera.b = &sights.object();
  camera.scopbton = &scopeOnButton;
  camera.scopbtoff = &scopeOffButton;
  camera.a = &overlay;
  auto& movement = l.remy.addComponent<isledrop::PlayerMovement>();

  auto& launcher = l.w.object("Launcher").addComponent<isledrop::rpgthrow>();
  launcher.Spwanpoint = &l.spawn;
  launcher.grenadepr = &l.projectile;
  launcher.throwforce = 50;
  launcher.rpc = &l.counter.object();
  launcher.idj = &rig;
  launcher.player = &l.remy;

  camera.scopeon();
  view.fieldOfView = 20;
  movement.crouchspeed();
  ASSERT_TRUE(sights.scopeison);

  launcher.launch();
  l.expectOneThrownAt(50);
  EXPECT_EQ(l.counter.gv, 2);
  EXPECT_FALSE(sights.scopeison);
  EXPECT_EQ(camera.mPositionOffset, Vec3(0.5f, 2, -3.5f));
  EXPECT_EQ(view.fieldOfView, 60);
  EXPECT_TRUE(scopeOnButton.activeSelf());
  EXPECT_FALSE(scopeOffButton.activeSelf());
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_EQ(movement.mWalkSpeed, 4);
  EXPECT_EQ(movement.mRunSpeed, 5);
  EXPECT_EQ(l.w.playedClips(), std::vector<std::string>{"rpgthr"});
}

TEST(RpgThrow, TheLaunchDoesNotCheckTheCounterWhoseButtonItLeavesToRpgN) {
  Launchers l;
  auto& launcher = l.w.object("Launcher").addComponent<isledrop::rpgthrow>();
  SceneObject& button = l.w.object("RocketButton");
  launcher.Rg = &button;
  launcher.Spwanpoint = &l.spawn;
  launcher.grenadepr = &l.projectile;
  launcher.rpc = &l.counter.object();
  l.counter.gv = 0;
  launcher.launch();  // no camera, no movement, no board: those steps are skipped
  EXPECT_EQ(l.thrown().size(), 1u);
  EXPECT_EQ(l.counter.gv, -1);
  l.w.frames(1);
  EXPECT_FALSE(button.activeSelf());
  launcher.RpgN = 1;
  l.w.frames(1);
  EXPECT_TRUE(button.activeSelf());
}

// A counter with its button, its companion object and its number on screen.
struct Counter {
  gametest::GameWorld w;
  grenadevalue& value = w.object("Kits").addComponent<grenadevalue>();
  SceneObject& button = w.object("UseButton");
  SceneObject& companion = w.object("Companion");
  Text& number = w.widget<Text>("UI/KitCount");

  Counter() {
    value.btn = &button;
    value.rpg = &companion;
    value.rpgtext = &number;
  }
  void expectShown(const char* text, bool visible) {
    w.frames(1);
    EXPECT_EQ(number.text, text);
    EXPECT_EQ(button.activeSelf(), visible);
    EXPECT_EQ(companion.activeSelf(), visible);
  }
};

TEST(GrenadeValue, TheButtonAndItsCompanionShowWhileTheCountIsAboveZeroAndTheNumberShowsIt) {
  Counter c;
  const struct {
    float gv;
    const char* text;
    bool visible;
  } cases[] = {{2, "2", true}, {0, "0", false}, {2.5f, "2.5", true}, {-1, "-1", false}, {0.5f, "0.5", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.gv);
    c.value.gv = k.gv;
    c.expectShown(k.text, k.visible);
  }
  c.number.text.clear();  // cleared by something else, the count unchanged: shown again
  c.expectShown("0.5", true);
}

TEST(GrenadeValue, TwoHealthKitsPickedUpShowTwoAndTheUseButton) {
  Counter c;
  c.expectShown("0", false);
  c.value.gv += 1;  // what a health kit's pickup does
  c.value.gv += 1;
  c.expectShown("2", true);
}

TEST(GrenadeValue, AHealthKitAtNinetyGivesOneHundredThirteenUntilThePlayersTickClampsIt) {
  Counter c;
  isledrop::soundfilesmanage& board = c.w.remyBoard();
  auto& health = board.object().addComponent<isledrop::playerhealth>();
  c.value.remy = &board.object();
  c.value.gv = 1;
  c.w.frames(1);  // the player's first tick runs at its start
  health.health = 90;

  c.value.healthplus();
  EXPECT_EQ(health.health, 113);
  EXPECT_EQ(c.value.gv, 0);
  c.expectShown("0", false);
  c.w.run(1);
  EXPECT_EQ(health.health, 100);
}

TEST(GrenadeValue, CutfloatAndRpgfLowerTheCountersTheyNameEvenBelowZero) {
  Counter c;
  auto& grenades = c.w.object("Grenades").addComponent<grenadevalue>();
  auto& rockets = c.w.object("Rockets").addComponent<grenadevalue>();
  c.value.gvf = &grenades.object();
  c.value.rpf = &rockets.object();
  grenades.gv = 1;
  rockets.gv = 4;
  c.value.cutfloat();
  c.value.cutfloat();
  c.value.rpgf();
  EXPECT_EQ(grenades.gv, -1);
  EXPECT_EQ(rockets.gv, 3);
  EXPECT_EQ(c.value.gv, 0);

  auto& bare = c.w.object("Bare").addComponent<isledrop::rpgfloatd>();
  bare.rpgv = 2;
  bare.cutfloat();
  EXPECT_EQ(bare.rpgv, 1);
}

}  // namespace
