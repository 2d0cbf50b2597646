/*
 * Checks how an object's active flag and a component's enabled flag decide which callbacks,
 * routines and delayed calls run. Each test builds its own World, which registers the component
 * types and empties the shared journal, then steps frames of 0.02 s and compares counters or
 * journal lines. Since the Recorders write to that one journal, a test has to create its World
 * before anything it expects to find there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core_types.h"

namespace coretest {
namespace {

TEST(Activity, AnInactiveAncestorStopsCallbacksAndRoutines) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  SceneObject& child = w.scene().createObject("child", &parent);
  Ticker& ticker = child.addComponent<Ticker>();
  int steps = 0;
  // The coroutine reaches steps through the lambda's capture, so the lambda stays a named local
  // that outlives the routine; a temporary would leave the suspended coroutine with a dangling
  // closure.
  auto routine = [&steps]() -> Routine {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  };
  ticker.startRoutine(routine());
  w.frames(2);
  EXPECT_EQ(ticker.ticks, 2);
  EXPECT_EQ(steps, 3);  // the first step runs at once

  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  w.frames(2);
  EXPECT_EQ(ticker.ticks, 2);
  EXPECT_EQ(steps, 3);

  parent.setActive(true);
  w.frames(1);
  EXPECT_EQ(ticker.ticks, 3);
  EXPECT_EQ(steps, 3) << "a routine stopped by deactivation stays stopped";
}

TEST(Activity, DelayedCallsOutliveDeactivationButNotDestruction) {
  World w;
  SceneObject& o = w.scene().createObject("o");
  Recorder& r = o.addComponent<Recorder>();
  r.invokeRepeating("ping", 0.02f, 0.02f);
  o.setActive(false);
  // Calls fall due at 0.02, 0.04 and 0.06 s, so three frames give a count of 3 although the object
  // is inactive.
  w.frames(3);
  EXPECT_EQ(r.count, 3);
  w.scene().destroy(o);
  w.frames(3);
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 0u);
}

TEST(Activity, WakeEnableDisableAndStartFollowTheFlags) {
  World w;
  SceneObject& o = w.scene().createObject("o");
  // Deactivated before the Recorder is added, because a component added to an active object wakes
  // at once.
  o.setActive(false);
  Recorder& r = o.addComponent<Recorder>();
  EXPECT_TRUE(journal().empty()) << "an inactive object does not wake";
  r.setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"o.awake"})) << "wakes even when disabled";
  w.frames(1);
  EXPECT_EQ(journal().size(), 1u) << "a disabled component does not start";
  r.setEnabled(true);
  w.frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"o.awake", "o.onEnable", "o.start", "o.fixedUpdate", "o.update",
                                                 "o.lateUpdate", "o.onGui"}));
}

// Waking works on the roots as they stood when loading ended: a component that takes a root
// under another object as it wakes makes no other root miss its wake.
TEST(Activity, EveryRootWakesWhenAWakingComponentMovesAnother) {
  World w;
  w.scene().beginLoading();
  SceneObject& rider = w.scene().createObject("rider");  // a root ahead of the one that takes it
  SceneObject& seat = w.scene().createObject("seat");
  w.scene().createObject("after").addComponent<Recorder>();
  // Loading holds waking back until finishLoading, which leaves time to set onAwake after
  // addComponent. When seat wakes, rider leaves the roots and the later ones move up a place, so a
  // walk by index over the live list would step past "after".
  seat.addComponent<WakeHook>().onAwake = [&] { rider.setParent(&seat); };
  Recorder& riding = rider.addComponent<Recorder>();
  w.scene().finishLoading();
  EXPECT_EQ(riding.object().parent(), &seat);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "after.awake"), 1) << "the root after the moved one";
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "rider.awake"), 1);
}

}  // namespace
}  // namespace coretest
