/*
 * Drives the car's entry and exit as a player would, by walking a capsule into its trigger volume
 * and then calling the methods its buttons use. Garage builds the scene parked, and driving()
 * condenses the switched objects into one list, compared with kParked or kDriven after each step.
 * Other tests cover the enter button, the horn, empty references and the bumper, which reads the
 * driving state to decide whether it hurts.
 */
#include "vehicles/carente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "platform/core/events.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "player/hazards.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// The car's boarding volume (4 m across at the origin) with every object carente switches, and
// a player capsule that walks in and out of it.
struct Garage {
  // Sets up the parked state by hand, since the component switches things only on entry and exit.
  // The members are declared below but are already built when this body runs. The last frame lets
  // the scene start with the player well outside the volume.
  Garage() {
    auto& box = car.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 4, 4};
    for (auto* ref : {&car_.a, &car_.b, &car_.c, &car_.d, &car_.e, &car_.f, &car_.g}) *ref = &w.object("onfoot");
    car_.start_ = &hidden("start");
    car_.maincam = &w.object("maincam");
    car_.cafrcam = &hidden("cafrcam");
    car_.canfull = &w.object("canfull");
    panel = &w.object("carcont").addComponent<Canvas>();
    panel->setEnabled(false);
    car_.carcont = panel;
    car_.carinbtn = &hidden("carinbtn");
    car_.caroutbtn = &hidden("caroutbtn");
    car_.horn = &hidden("horn");
    player.tag = "Player";
    player.transform().localPosition = {20, 1, 0};
    player.addComponent<CharacterController>();
    w.frames(1);
  }
  SceneObject& hidden(const char* name) {
    SceneObject& o = w.object(name);
    o.setActive(false);
    return o;
  }
  // The volume reaches 2 m to each side of the origin, so 0 is inside and 20 far outside. The
  // frame afterwards is needed for the trigger to notice the move.
  void walkTo(float x) {
    player.transform().localPosition = {x, 1, 0};
    w.frames(1);
  }
  bool shown(const Ref<SceneObject>& o) const { return o.get()->activeSelf(); }
  // What entercar and exitcar switch, in their order: on-foot objects, start, the two cameras,
  // the on-foot panel, the car's panel, the exit button, the bumper.
  std::vector<bool> driving() const {
    // The first and last of the seven references stand for the whole group. The enter button and
    // the horn are left out because they do not simply follow the driving state; tests check them
    // on their own.
    return {shown(car_.a),       shown(car_.g),    shown(car_.start_),    shown(car_.maincam), shown(car_.cafrcam),
            shown(car_.canfull), panel->enabled(), shown(car_.caroutbtn), car_.sgdamage};
  }

  gametest::GameWorld w;
  SceneObject& car = w.object("car");
  isledrop::carente& car_ = car.addComponent<isledrop::carente>();
  Canvas* panel = nullptr;
  SceneObject& player = w.object("remy");
};

struct CarEvents : EventListener {
  std::vector<bool> driven;
  void onEvent(const Event& e) override {
    if (e.kind == isledrop::event::car) driven.push_back(e.flag("driven"));
  }
};

// Both lists follow the order of driving(), so a new entry there needs one in each. Every value
// differs between the two, so a step that is skipped on the way in or out shows up.
const std::vector<bool> kParked{true, true, false, true, false, true, false, false, false};
const std::vector<bool> kDriven{false, false, true, false, true, false, true, true, true};

TEST(Carente, GettingInSwapsViewsAndControlsAndGettingOutSwapsThemBackOnceEach) {
  Garage g;
  CarEvents heard;
  const ScopedListener listening(g.w.runtime.events(), heard);
  g.walkTo(0);
  EXPECT_TRUE(g.shown(g.car_.carinbtn));
  g.car_.entercar();
  EXPECT_EQ(g.driving(), kDriven);
  EXPECT_FALSE(g.shown(g.car_.carinbtn));
  // A repeated call must change nothing and send no second event, which is why the list below
  // holds just one true and one false.
  g.car_.entercar();  // in already
  EXPECT_EQ(g.driving(), kDriven);

  g.car_.exitcar();
  EXPECT_EQ(g.driving(), kParked);
  g.car_.exitcar();  // out already
  EXPECT_EQ(g.driving(), kParked);
  EXPECT_EQ(heard.driven, (std::vector<bool>{true, false}));
}

TEST(Carente, TheEnterButtonComesBackOnlyWhenThePlayerWalksInAgain) {
  Garage g;
  g.walkTo(0);
  g.car_.entercar();
  g.car_.exitcar();
  // The button is shown on entering the volume, not while standing in it, so getting out alone
  // does not bring it back.
  g.w.frames(3);  // still standing in the volume
  EXPECT_FALSE(g.shown(g.car_.carinbtn));
  g.walkTo(20);
  EXPECT_FALSE(g.shown(g.car_.carinbtn));
  g.walkTo(0);
  EXPECT_TRUE(g.shown(g.car_.carinbtn));

  SceneObject& crate = g.w.object("crate");
  crate.transform().localPosition = {20, 1, 0};
  crate.addComponent<SphereCollider>();
  crate.addComponent<Rigidbody>().isKinematic = true;
  // The player leaves first, which hides the button; then the untagged crate enters alone and must
  // not show it.
  g.walkTo(20);
  crate.transform().localPosition = {0, 1, 0};
  g.w.frames(1);
  EXPECT_FALSE(g.shown(g.car_.carinbtn)) << "only the player's volume shows it";
}

TEST(Carente, TheHornSoundsWhileItsButtonIsHeld) {
  Garage g;
  auto& button = g.w.object("hornbtn").addComponent<Button>();
  // The button calls the component's methods by name, so renaming them there would break this link
  // without a compile error.
  button.onPress.push_back({&g.car_, Name("pointerDown"), {}});
  button.onRelease.push_back({&g.car_, Name("pointerUp"), {}});
  button.press();
  g.w.frames(2);
  EXPECT_TRUE(g.shown(g.car_.horn));
  button.release();
  EXPECT_FALSE(g.shown(g.car_.horn));
}

// Only the exit button is wired, and the methods are called without running a frame. The driving
// flag and that button must still change, so an empty reference may not end the method early.
TEST(Carente, EmptyReferencesLeaveOnlyTheirOwnStepsUndone) {
  gametest::GameWorld w;
  auto& car = w.object("car").addComponent<isledrop::carente>();
  SceneObject& exit = w.object("caroutbtn");
  exit.setActive(false);
  car.caroutbtn = &exit;
  car.entercar();
  EXPECT_TRUE(car.sgdamage);
  EXPECT_TRUE(exit.activeSelf());
  car.pointerDown();
  car.exitcar();
  EXPECT_FALSE(car.sgdamage);
  EXPECT_FALSE(exit.activeSelf());
}

// The bumper (`ccc`, a volume on the car) hurts an enemy driven into only while someone drives.
TEST(Carente, TheCarHurtsWhatItRunsIntoOnlyWhileDriven) {
  Garage g;
  auto& bumper = g.w.object("bumper", &g.car);
  auto& box = bumper.addComponent<BoxCollider>();
  box.isTrigger = true;
  bumper.addComponent<isledrop::ccc>().car = &g.car;
  SceneObject& bot = g.w.object("bot");
  bot.tag = "Enemy";
  bot.addComponent<SphereCollider>();
  bot.addComponent<Rigidbody>().isKinematic = true;
  auto& health = bot.addComponent<isledrop::HealthManager>();
  health.atka = false;
  health.health = 1000;
  auto runInto = [&] {
    // Out, in and out again: one entry for each call. Ending outside matters, because the next
    // call then begins with a fresh entry.
    for (float x : {10.0f, 0.0f, 10.0f}) {
      bot.transform().localPosition = {x, 0, 0};
      g.w.frames(1);
    }
  };
  runInto();
  EXPECT_FLOAT_EQ(health.health, 1000);
  g.car_.entercar();
  runInto();
  // One pass while driven costs 200. The starting 1000 leaves the enemy alive, so the last pass,
  // after getting out, still has something to hurt.
  EXPECT_FLOAT_EQ(health.health, 800);
  g.car_.exitcar();
  runInto();
  EXPECT_FLOAT_EQ(health.health, 800);
}

}  // namespace
