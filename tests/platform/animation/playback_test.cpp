/*
 * Checks how an animator's clock moves through its states: where it starts, how speeds scale it,
 * what happens at a state's end, and which calls begin a state again. Tests step frames of known
 * length and read the state, the journal and the normalized time, which is the clock divided by
 * the state's length. Several steps are chosen to end on or just beside a state's end, where
 * rounding would show.
 */
#include <gtest/gtest.h>

#include <optional>

#include "animator_world.h"

namespace animtest {
namespace {

using Lines = std::vector<std::string>;

TEST(AnimatorPlayback, StartsInTheDefaultStateOrElseTheFirst) {
  struct Case {
    std::string defaultState;
    std::string expected;
    float normalized;  // after half a second
  };
  // Half a second is 0.25 of Idle's 2 s but 0.5 of Walk's 1 s, so the time confirms which state
  // ran. A default that names no state falls back to the first, like an empty one.
  for (const Case& c : {Case{"Idle", "Idle", 0.25f}, Case{"", "Walk", 0.5f}, Case{"Missing", "Walk", 0.5f}}) {
    World w;
    Animator& a = w.animator(w.controller(
        {{.name = "Walk", .length = 1, .loop = true}, {.name = "Idle", .length = 2, .loop = true}}, c.defaultState));
    w.frames(1, 0.5f);
    EXPECT_EQ(a.currentState(), c.expected) << "default '" << c.defaultState << "'";
    EXPECT_FLOAT_EQ(a.normalizedTime(), c.normalized) << "default '" << c.defaultState << "'";
  }
}

// A 1 s reload whose clock is speed × ReloadSpeed; frames of 1/30 s.
TEST(AnimatorPlayback, SpeedParameterAndAnimatorSpeedScaleTheStateClock) {
  struct Case {
    float speed;
    std::optional<float> reloadSpeed;
    int framesToEnd;
  };
  // The frames needed are 30 / (speed × ReloadSpeed): 2 × 3 gives 5, and 1 × 0.5 gives 60. An
  // unset parameter counts as 1, hence 30.
  const Case cases[] = {{1, 3.0f, 10}, {2, 3.0f, 5}, {1, 0.5f, 60}, {1, std::nullopt, 30}};
  for (const Case& c : cases) {
    World w;
    Animator& a = w.animator(w.controller({
        {.name = "Idle", .length = 1, .loop = true},
        {.name = "Reload", .length = 1, .speedParameter = "ReloadSpeed", .events = {{1, "Done"}}, .next = "Idle"},
    }));
    a.speed = c.speed;
    if (c.reloadSpeed) a.setFloat("ReloadSpeed", *c.reloadSpeed);
    a.play("Reload");  // before the first frame: the animator starts in it, not in Idle
    const std::string label = "speed " + std::to_string(c.speed) + ", ReloadSpeed " +
                              (c.reloadSpeed ? std::to_string(*c.reloadSpeed) : "unset");
    // Stops one frame short to pin the end to an exact frame: until then the state is still Reload
    // and Done has not fired.
    w.frames(c.framesToEnd - 1, 1.0f / 30);
    EXPECT_EQ(a.currentState(), "Reload") << label;
    EXPECT_TRUE(heard().empty()) << label;
    w.frames(1, 1.0f / 30);
    EXPECT_EQ(a.currentState(), "Idle") << label;
    EXPECT_EQ(heard(), Lines{"Done@" + std::to_string(c.framesToEnd)}) << label;
  }
}

TEST(AnimatorPlayback, AnEndedStateHandsTheRestOfTheStepToItsNext) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true, .events = {{0, "Begin"}}},
      {.name = "Fire", .length = 0.5f, .events = {{0.5f, "Done"}}, .next = "Idle"},
  }));
  a.play("Fire");
  // Fire takes 0.5 s of the step and Idle gets the other 0.2 s in the same frame, so both events
  // carry @1, with Done first.
  w.frames(1, 0.7f);
  EXPECT_EQ(heard(), (Lines{"Done@1", "Begin@1"}));
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-5f);
}

TEST(AnimatorPlayback, StepsThatSumJustShortOfTheLengthStillEndTheState) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true},
      {.name = "Dodge", .length = 0.3f, .next = "Idle"},
  }));
  a.play("Dodge");
  w.frames(3, 0.1f);  // 0.1f three times is 0.3000000045, below 0.3f
  // Without some tolerance at the end, Dodge would last a fourth frame.
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST(AnimatorPlayback, AStateWithNoNextItCanFindHoldsAtItsEnd) {
  for (const std::string next : {"", "Missing"}) {
    World w;
    Animator& a =
        w.animator(w.controller({{.name = "Fire", .length = 0.5f, .events = {{0.5f, "Done"}}, .next = next}}));
    // 1 s in all for a state of 0.5 s: the end is reached in the third frame, at 0.6 s, and the
    // clock then stays at 1 instead of running on to 2.
    w.frames(5, 0.2f);
    EXPECT_TRUE(a.isPlaying("Fire")) << "next '" << next << "'";
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1) << "next '" << next << "'";
    a.play("Fire");  // the state playing, though held: it stays held
    w.frames(2, 0.2f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1) << "next '" << next << "'";
    EXPECT_EQ(heard(), Lines{"Done@3"}) << "next '" << next << "'";
  }
}

TEST(AnimatorPlayback, PlayingTheStatePlayingKeepsItAndAnyOtherRestarts) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true},
      {.name = "Run", .length = 1, .loop = true, .events = {{0, "Begin"}}},
  }));
  w.frames(1, 0.1f);
  a.play("Run");
  w.frames(1, 0.3f);
  // Run is already playing, so this changes nothing: the clock goes on from 0.3 to 0.6 and Begin
  // does not fire again.
  a.play("Run");
  w.frames(1, 0.3f);
  EXPECT_NEAR(a.normalizedTime(), 0.6f, 1e-5f);
  EXPECT_EQ(heard(), Lines{"Begin@2"});

  // Idle never gets a frame of its own, but passing through it is enough for Run to start over,
  // with Begin firing again in frame 4.
  a.play("Idle");
  a.play("Run");
  w.frames(1, 0.1f);
  EXPECT_NEAR(a.normalizedTime(), 0.1f, 1e-5f);
  EXPECT_EQ(heard(), (Lines{"Begin@2", "Begin@4"}));
}

TEST(AnimatorPlayback, RestartStartsEvenTheStatePlayingFromItsBeginning) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true},
      {.name = "Punch", .length = 0.5f, .events = {{0, "Begin"}}},
  }));
  w.frames(1, 0.1f);
  a.crossFade("Punch", 1);
  w.frames(1, 0.3f);
  // Makes sure that a fade is still running, 0.3 s into its 1 s, so that the restart has one to
  // end.
  ASSERT_EQ(a.fadingState(), "Idle");
  a.restart("Punch");
  EXPECT_EQ(a.fadingState(), "") << "a restart ends the fade";
  w.frames(1, 0.1f);
  // 0.1 s of Punch's 0.5 s is 0.2; without the restart the clock would stand at 0.8.
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-5f);
  w.frames(1, 0.5f);  // held at its end
  // play would leave a held state held, whereas restart sets the clock back and fires Begin once
  // more, in frame 5.
  a.restart("Punch");
  w.frames(1, 0.1f);
  EXPECT_NEAR(a.normalizedTime(), 0.2f, 1e-5f);
  EXPECT_EQ(heard(), (Lines{"Begin@2", "Begin@3", "Begin@5"}));
}

TEST(AnimatorPlayback, StatesThatEndAtOnceCannotSpinAStepForever) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Flick", .length = 0, .events = {{0, "Begin"}}, .next = "Flack"},
      {.name = "Flack", .length = 0, .events = {{0, "Shot"}}, .next = "Flick"},
  }));
  // Neither state uses up any time, so each could hand the step to the other without end. That
  // these frames return at all is the main check.
  w.frames(2, 0.1f);
  EXPECT_FALSE(a.currentState().empty());
  // The exact number of hand-overs is left open; two frames may log at most eight events between
  // them.
  EXPECT_LE(heard().size(), 8u);
}

}  // namespace
}  // namespace animtest
