#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

TEST(Activity, AnInactiveAncestorStopsCallbacksAndRoutines) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  SceneObject& child = w.scene().createObject("child", &parent);
  Ticker& ticker = child.addComponent<Ticker>();
  int steps = 0;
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
  w.frames(3);
  EXPECT_EQ(r.count, 3);
  w.scene().destroy(o);
  w.frames(3);
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 0u);
}

TEST(Activity, WakeEnableDisableAndStartFollowTheFlags) {
  World w;
  SceneObject& o = w.scene().createObject("o");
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

}  // namespace
}  // namespace coretest
