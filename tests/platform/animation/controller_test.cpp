/*
 * Checks what a caller can ask of an animator while it plays: cross-fades, overrides, another
 * controller, parameters, and states that do not exist. Each test writes its states out, steps
 * frames and reads the state, its normalized time and the journal. A request changes the state at
 * once, while clocks and events follow in the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "animator_world.h"
#include "platform/core/log.h"

namespace animtest {
namespace {

using Lines = std::vector<std::string>;

TEST(AnimatorControl, CrossFadeSwitchesAtOnceAndFadesOutInFixedTime) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true},
      {.name = "Run", .length = 1, .loop = true, .events = {{0, "Begin"}}},
  }));
  // Gives Idle a frame to play, so that there is a state to fade out from.
  w.frames(1, 0.1f);
  a.crossFade("Run", 0.25f);
  EXPECT_TRUE(a.isPlaying("Run"));
  EXPECT_EQ(a.fadingState(), "Idle");
  EXPECT_FLOAT_EQ(a.fadeWeight(), 1);

  w.frames(1, 0.1f);
  EXPECT_EQ(heard(), Lines{"Begin@2"}) << "events come from the new state only";
  // 0.1 s of the 0.25 s fade has passed, which leaves 1 - 0.4 = 0.6.
  EXPECT_NEAR(a.fadeWeight(), 0.6f, 1e-5f);

  a.crossFade("Run", 1);  // into the current state: the running fade keeps its timing
  w.frames(1, 0.1f);
  // 0.2 s of 0.25 s leaves 0.2. A fade started over at 1 s would stand at 0.9, and a restarted Run
  // would be at 0.1 instead of 0.2.
  EXPECT_NEAR(a.fadeWeight(), 0.2f, 1e-5f);
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-5f);

  w.frames(1, 0.1f);
  EXPECT_EQ(a.fadingState(), "");
  EXPECT_EQ(a.fadeWeight(), 0);

  a.crossFade("Idle", 0);  // no time to fade: a plain switch
  EXPECT_TRUE(a.isPlaying("Idle"));
  EXPECT_EQ(a.fadingState(), "");
}

TEST(AnimatorControl, AnOverrideReplacesTheStatesItNamesAndTheCurrentStateCarriesOver) {
  World w;
  AnimatorController& base = w.controller({
      {.name = "Idle", .length = 1, .loop = true},
      {.name = "Aim", .length = 1, .loop = true},
      {.name = "Fire", .length = 0.5f, .events = {{0.1f, "Shot"}}, .next = "Idle"},
  });
  auto pistol = std::make_unique<OverrideController>();
  pistol->base = &base;
  AnimationState pistolFire = *base.find("Fire");  // as the scene reader starts an entry
  pistolFire.length = 0.2f;
  pistolFire.events = {{0.05f, "Done"}};
  pistolFire.next = "Aim";
  pistol->overrides = {pistolFire};
  AnimatorController& unarmed = w.controller({{.name = "Walk", .length = 1, .loop = true}});

  Animator& a = w.animator(base);
  w.frames(1, 0.3f);
  a.setOverride(pistol.get());
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_NEAR(a.normalizedTime(), 0.3f, 1e-5f);

  a.play("Fire");
  // The override's Fire lasts 0.2 s, so this step fires Done at 0.05, ends the state and carries
  // the remaining 0.05 s into Aim. The base's Fire would have fired Shot and still be playing.
  w.frames(1, 0.25f);
  EXPECT_EQ(heard(), Lines{"Done@2"});
  EXPECT_EQ(a.currentState(), "Aim");
  EXPECT_NEAR(a.normalizedTime(), 0.05f, 1e-5f);

  a.setController(&unarmed);  // no Aim there: its default starts, and the override is gone
  EXPECT_EQ(a.currentState(), "Walk");
  a.setController(&base);
  a.play("Fire");
  // Shot, at 0.1 s, belongs to the base's Fire, which shows that coming back to this controller
  // does not bring the override back.
  w.frames(1, 0.2f);
  EXPECT_EQ(heard(), (Lines{"Done@2", "Shot@3"}));
}

TEST(AnimatorControl, UnknownStatesAreWarnedAboutAndLeaveThePlayUndone) {
  World w;
  Animator& a = w.animator(w.controller({{.name = "Idle", .length = 1, .loop = true}}));
  w.frames(1, 0.1f);
  clearLog();
  a.play("Jump");
  a.crossFade("Jump", 0.2f);
  EXPECT_TRUE(a.isPlaying("Idle"));
  EXPECT_EQ(a.fadingState(), "");
  const Lines lines = logLines();
  // One warning for each of the two calls, counted from the cleared log.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("'Jump'") != l.npos; }),
            2);
}

TEST(AnimatorControl, TemplatesStandStillAndTheirCopiesStartFresh) {
  World w;
  AnimatorController& c = w.controller({{.name = "Idle", .length = 1, .loop = true, .events = {{0, "Begin"}}}});
  SceneObject& zombie = w.scene().createTemplate("zombie");
  zombie.addComponent<Listener>();
  zombie.addComponent<Animator>().controller = &c;
  w.frames(3, 0.1f);
  EXPECT_EQ(zombie.getComponent<Animator>()->currentState(), "");

  // Made after frame 3, so the copy's first step is frame 4; its clock reads 0.1 and Begin fires
  // there, as if nothing had played before.
  Animator& copy = *w.scene().instantiate(zombie).getComponent<Animator>();
  w.frames(1, 0.1f);
  EXPECT_EQ(copy.currentState(), "Idle");
  EXPECT_NEAR(copy.normalizedTime(), 0.1f, 1e-5f);
  EXPECT_EQ(heard(), Lines{"Begin@4"});
  EXPECT_EQ(zombie.getComponent<Animator>()->currentState(), "");
}

TEST(AnimatorControl, ParametersKeepTheirKindAndTriggersStayUntilReset) {
  World w;
  Animator& a = w.animator(w.controller({{.name = "Idle"}, {.name = "Run"}}));
  a.setFloat("Aim", 0.5f);
  a.setInteger("Weapon", 2);
  EXPECT_FLOAT_EQ(a.getFloat("Aim"), 0.5f);
  EXPECT_EQ(a.getInteger("Weapon"), 2);
  // "Aim" holds a float, so asking for it as a bool gives false and does not convert the 0.5.
  EXPECT_FALSE(a.getBool("Aim"));
  EXPECT_FLOAT_EQ(a.getFloat("Missing"), 0);

  // By name, as a scene binding or a delayed call reaches them.
  a.object().sendMessage("setTrigger", std::string("Jump"));
  EXPECT_TRUE(a.getBool("Jump"));
  a.object().sendMessage("resetTrigger", std::string("Jump"));
  EXPECT_FALSE(a.getBool("Jump"));
  // No frame has run in this test, so play also has to work on an animator that has not started
  // yet.
  a.object().sendMessage("play", std::string("Run"));
  EXPECT_TRUE(a.isPlaying("Run"));
}

}  // namespace
}  // namespace animtest
