/*
 * Checks in which frame animation events fire, and what becomes of a step when a listener changes
 * the animator during it. Each case compares the whole journal, so a dropped, repeated or
 * misplaced event fails.
 */
#include <gtest/gtest.h>

#include "animator_world.h"

namespace animtest {
namespace {

using Lines = std::vector<std::string>;

TEST(AnimationEvents, FireInTimeOrderOncePerPass) {
  struct Case {
    std::string what;
    AnimationState state;
    float dt;
    int frames;
    Lines expected;
  };
  const AnimationState loop{.name = "Idle", .length = 1, .loop = true, .events = {{0.5f, "Shot"}, {0, "Begin"}}};
  // In steps of 0.25 s the fourth frame reaches 1.0, which is 0 of the next cycle, so Begin fires
  // there. One step of 2.25 s passes 0, 0.5, 1, 1.5 and 2, hence five lines. Steps of 0.1 s can
  // sum to just under 0.3, and Shot must still fire in frame 3, once.
  const Case cases[] = {
      {"steps landing on event times fire each once, on every cycle",
       loop,
       0.25f,
       8,
       {"Begin@1", "Shot@2", "Begin@4", "Shot@6", "Begin@8"}},
      {"one long step fires every pass it covers, in order",
       loop,
       2.25f,
       1,
       {"Begin@1", "Shot@1", "Begin@1", "Shot@1", "Begin@1"}},
      {"inexact steps neither drop nor repeat an event",
       {.name = "Fire", .length = 1, .events = {{1, "Done"}, {0.3f, "Shot"}}},
       0.1f,
       12,
       {"Shot@3", "Done@10"}},
      {"events at one time keep their list order",
       {.name = "Fire", .length = 1, .events = {{0.5f, "Shot"}, {0.5f, "Done"}, {0.2f, "Begin"}}},
       1,
       1,
       {"Begin@1", "Shot@1", "Done@1"}},
  };
  for (const Case& c : cases) {
    World w;
    w.animator(w.controller({c.state}));
    w.frames(c.frames, c.dt);
    EXPECT_EQ(heard(), c.expected) << c.what;
  }
}

TEST(AnimationEvents, AListenerThatStopsTheAnimatorEndsTheStep) {
  World w;
  Animator& a = w.animator(
      w.controller({{.name = "Idle", .length = 1, .loop = true, .events = {{0.2f, "Halt"}, {0.4f, "Shot"}}}}));
  w.frames(4, 0.5f);
  // Shot at 0.4 lies within the same 0.5 s step, yet Halt has disabled the animator by then. The
  // clock still ends that step at 0.5, and the three later frames add nothing.
  EXPECT_EQ(heard(), Lines{"Halt@1"});
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST(AnimationEvents, AListenerThatPlaysAnotherStateEndsTheOldStatesStep) {
  World w;
  Animator& a = w.animator(w.controller({
      {.name = "Idle", .length = 1, .loop = true, .events = {{0.2f, "ToRun"}, {0.4f, "Shot"}}},
      {.name = "Run", .length = 1, .loop = true, .events = {{0, "Begin"}}},
  }));
  // ToRun comes at 0.2, and the other 0.8 s of the step is dropped: Run stands at 0 until frame 2,
  // where Begin fires and the clock reaches 0.1.
  w.frames(1, 1);
  EXPECT_EQ(a.currentState(), "Run");
  w.frames(1, 0.1f);
  EXPECT_EQ(heard(), (Lines{"ToRun@1", "Begin@2"}));
  EXPECT_NEAR(a.normalizedTime(), 0.1f, 1e-5f);
}

TEST(AnimationEvents, ADisabledOrInactiveAnimatorStandsStillAndSilent) {
  struct Case {
    std::string what;
    void (*silence)(Animator&, bool off);
  };
  const Case cases[] = {
      {"component disabled", [](Animator& a, bool off) { a.setEnabled(!off); }},
      {"object inactive", [](Animator& a, bool off) { a.object().setActive(!off); }},
  };
  for (const Case& c : cases) {
    World w;
    Animator& a = w.animator(w.controller({{.name = "Idle", .length = 1, .loop = true, .events = {{0.5f, "Shot"}}}}));
    w.frames(1, 0.25f);
    c.silence(a, true);
    // These four frames last 1 s, long enough to pass Shot at 0.5 if the clock were running.
    w.frames(4, 0.25f);
    EXPECT_TRUE(heard().empty()) << c.what;
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f) << c.what;
    c.silence(a, false);
    w.frames(1, 0.25f);
    // The frame count went on while the clock stood at 0.25, so the step to 0.5 is frame 6.
    EXPECT_EQ(heard(), Lines{"Shot@6"}) << c.what;
  }
}

}  // namespace
}  // namespace animtest
