/*
 * Drives the scene's scheduler frame by frame and checks when delayed calls and coroutine routines
 * run, how they are cancelled, which components a message reaches, and what the seeded random
 * source returns. A test builds a World, adds Recorder or Hook components, queues work on them and
 * then advances time with frames. Queued calls wait for those frames, while a routine runs up to
 * its first wait as soon as it is started. Results are read from component counters, local step
 * lists or the shared journal, whose lines keep the order of calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core_types.h"

namespace coretest {
namespace {

TEST(DelayedCalls, RunWhenDueAndRepeatWithoutDrift) {
  World w;
  Recorder& r = w.scene().createObject("o").addComponent<Recorder>();
  r.invokeRepeating("ping", 1.0f, 1.0f);
  w.frames(49);  // 0.98 s
  EXPECT_EQ(r.count, 0);
  w.frames(1);  // 1.00 s, despite the float sum of fifty 0.02 steps
  EXPECT_EQ(r.count, 1);
  // Three hundred frames have now passed, so the calls due at 1, 2, 3, 4, 5 and 6 s must have run,
  // the last in this very frame; an error building up over the repeats could leave the count at 5.
  w.frames(250);  // 6.00 s
  EXPECT_EQ(r.count, 6);
  EXPECT_TRUE(r.isInvoking("ping"));
  r.cancelInvoke("ping");
  w.frames(60);
  EXPECT_EQ(r.count, 6);
}

TEST(DelayedCalls, EveryCallDueAtAFrameRunsInItInDueOrder) {
  World w;
  Recorder& a = w.scene().createObject("a").addComponent<Recorder>();
  Recorder& b = w.scene().createObject("b").addComponent<Recorder>();
  Recorder& c = w.scene().createObject("c").addComponent<Recorder>();
  a.invokeRepeating("ping", 0, 0.1f);  // back in the queue at 0.1, before b's 0.18
  b.invoke("ping", 0.18f);
  c.invoke("ping", 0.05f);
  // One frame jumps from 0 to 0.2 s, past a's 0, c's 0.05 and b's 0.18. The repeat of a at 0.1 is
  // due as well, but it was queued during this pass and waits for the next.
  w.frames(1, 0.2f);  // 5 frames per second
  std::vector<std::string> pings;
  std::copy_if(journal().begin(), journal().end(), std::back_inserter(pings),
               [](const std::string& line) { return line.ends_with(".ping"); });
  EXPECT_EQ(pings, (std::vector<std::string>{"a.ping", "c.ping", "b.ping"}));
  w.frames(1, 0.2f);
  EXPECT_EQ(a.count, 2) << "the repeat made in a pass first runs in the next one";
}

TEST(DelayedCalls, CancellingTakesOnlyTheCallsNamed) {
  World w;
  Recorder& a = w.scene().createObject("a").addComponent<Recorder>();
  Recorder& b = w.scene().createObject("b").addComponent<Recorder>();
  for (Recorder* r : {&a, &b}) {
    r->invoke("ping", 1);
    r->invoke("ping", 2);
    r->invoke("add", 1);
  }
  a.cancelInvoke("ping");
  EXPECT_FALSE(a.isInvoking("ping"));
  EXPECT_TRUE(a.isInvoking("add"));
  EXPECT_TRUE(b.isInvoking("ping"));
  b.cancelInvoke();
  EXPECT_FALSE(b.isInvoking("ping") || b.isInvoking("add"));
  EXPECT_TRUE(a.isInvoking("add"));
  // Of the six calls queued, a lost its two pings and b all three of its own, which leaves a's
  // add.
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 1u);
  a.invoke("ping", 0);
  w.frames(1);
  EXPECT_FALSE(a.isInvoking("ping")) << "a call that has run is no longer pending";
}

// The health tick's shape: a call that invokes itself again as it runs, among calls due earlier
// and later, keeps its place in due order and stays cancellable by name.
TEST(DelayedCalls, ACallThatInvokesItselfAgainKeepsTickingInDueOrder) {
  World w;
  Hook& tick = w.scene().createObject("tick").addComponent<Hook>();
  Recorder& early = w.scene().createObject("early").addComponent<Recorder>();
  Recorder& late = w.scene().createObject("late").addComponent<Recorder>();
  int ticks = 0;
  tick.onRun = [&] {
    // The new call is queued while the current one is still running, so the set of pending calls
    // changes in the middle of a pass.
    tick.invoke("run", 0.1f);
    journal().push_back("tick");
    ++ticks;
  };
  tick.invoke("run", 0.1f);
  early.invoke("ping", 0.15f);
  late.invoke("ping", 0.35f);
  // Ticks fall at 0.1, 0.2, 0.3 and 0.4; early's 0.15 goes ahead of the second tick in frame 2,
  // and late's 0.35 ahead of the fourth in frame 4.
  w.frames(4, 0.1f);
  std::vector<std::string> calls;
  std::copy_if(journal().begin(), journal().end(), std::back_inserter(calls),
               [](const std::string& line) { return line == "tick" || line.ends_with(".ping"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"tick", "early.ping", "tick", "tick", "late.ping", "tick"}));
  EXPECT_TRUE(tick.isInvoking("run"));
  // The one left is the tick queued by the fourth run, due at 0.5.
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 1u);
  tick.cancelInvoke("run");
  w.frames(3, 0.1f);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 0u);
}

TEST(DelayedCalls, AnUnknownOperationIsLoggedNotFatal) {
  World w;
  Recorder& r = w.scene().createObject("o").addComponent<Recorder>();
  r.invoke("nothingLikeThis", 0);
  EXPECT_NO_THROW(w.frames(1));
}

TEST(Routines, WaitForSecondsNextFrameAndStop) {
  World w;
  Recorder& r = w.scene().createObject("o").addComponent<Recorder>();
  std::vector<uint64_t> at;
  // The closure is a named local because a coroutine lambda reaches its captures through the
  // closure object, which has to be alive at each resumption; a temporary would be gone after the
  // first wait.
  auto routine = [&]() -> Routine {
    at.push_back(w.runtime.time().frameCount());
    co_await seconds(0.1);
    at.push_back(w.runtime.time().frameCount());
    co_await nextFrame();
    at.push_back(w.runtime.time().frameCount());
    co_await seconds(10);
    at.push_back(w.runtime.time().frameCount());
  };
  RoutineHandle h = r.startRoutine(routine());
  w.frames(7);
  // Started before any frame, the body notes frame 0 at once. At 0.02 s a frame, the 0.1 s wait
  // ends in frame 5 and the next-frame wait in frame 6.
  EXPECT_EQ(at, (std::vector<uint64_t>{0, 5, 6}));
  r.stopRoutine(h);
  // The ten-second wait would have ended near frame 506, well inside the 607 run by now, so a size
  // of 3 shows that the stop took hold.
  w.frames(600);
  EXPECT_EQ(at.size(), 3u);
  EXPECT_EQ(w.scene().scheduler().runningRoutines(), 0u);
}

TEST(Routines, ANextFrameWaitBegunInAFrameResumesInTheFollowingOne) {
  World w;
  Hook& h = w.scene().createObject("o").addComponent<Hook>();
  std::vector<std::string> steps;
  // The name is taken by value so that the coroutine frame owns it; the caller's temporary string
  // is gone by the time the routine resumes.
  auto routine = [&](std::string from) -> Routine {
    steps.push_back(from + " began in " + std::to_string(w.runtime.time().frameCount()));
    co_await nextFrame();
    steps.push_back(from + " resumed in " + std::to_string(w.runtime.time().frameCount()));
  };
  h.onUpdate = [&] {
    h.onUpdate = nullptr;
    h.startRoutine(routine("frame callback"));
  };
  h.onRun = [&] { h.startRoutine(routine("delayed call")); };
  h.invoke("run", 0);
  // The frame callback runs before the delayed call, so the two routines begin at different points
  // of frame 1. Neither may resume later in that same frame: both wait for frame 2 and keep the
  // order in which they began.
  w.frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"frame callback began in 1", "delayed call began in 1",
                                             "frame callback resumed in 2", "delayed call resumed in 2"}));
}

TEST(Routines, EveryRoutineDueAtAFrameResumesInIt) {
  World w;
  Recorder& r = w.scene().createObject("o").addComponent<Recorder>();
  std::vector<std::string> steps;
  auto early = [&]() -> Routine {
    co_await seconds(0.1);
    co_await seconds(0);  // due at once again: ahead of `late`, which is within the slack
    steps.push_back("early");
  };
  auto late = [&]() -> Routine {
    co_await seconds(0.2 + 5e-7);
    steps.push_back("late");
  };
  r.startRoutine(early());
  r.startRoutine(late());
  w.frames(1, 0.2f);
  // The first wait of early ended in this frame as well, but its zero-second wait was begun during
  // the pass and so lasts until the next frame. It must not hold back late, which sorts after it.
  EXPECT_EQ(steps, std::vector<std::string>{"late"});
  w.frames(1, 0.2f);
  EXPECT_EQ(steps, (std::vector<std::string>{"late", "early"}));
}

TEST(Routines, ARoutineMayStopItself) {
  World w;
  Recorder& r = w.scene().createObject("o").addComponent<Recorder>();
  int steps = 0;
  auto routine = [&]() -> Routine {
    ++steps;
    co_await nextFrame();
    ++steps;
    // Called from inside the running body, which carries on to the next co_await and is not
    // resumed from there. Steps reach 1 at the start and 2 in frame 1, and stay at 2.
    r.stopAllRoutines();
    co_await nextFrame();
    ++steps;
  };
  r.startRoutine(routine());
  w.frames(3);
  EXPECT_EQ(steps, 2);
}

TEST(Routines, StoppingAComponentsRoutinesLeavesEveryOtherComponentsRunning) {
  // Each component keeps its own routines: stopping one's, or destroying it, ends exactly those,
  // including one begun after others of it had finished.
  World w;
  Recorder& a = w.scene().createObject("a").addComponent<Recorder>();
  Recorder& b = w.scene().createObject("b").addComponent<Recorder>();
  Recorder& c = w.scene().createObject("c").addComponent<Recorder>();
  std::map<std::string, int> steps;
  auto forever = [&](std::string name) -> Routine {
    for (;;) {
      ++steps[name];
      co_await nextFrame();
    }
  };
  auto once = [&]() -> Routine { co_return; };
  // Ends at once without waiting, so a's endless routine is begun after a finished one.
  a.startRoutine(once());
  a.startRoutine(forever("a"));
  b.startRoutine(forever("b1"));
  b.startRoutine(forever("b2"));
  c.startRoutine(forever("c"));
  w.frames(2);
  a.stopAllRoutines();
  w.scene().destroy(c);
  w.frames(3);
  // Each routine takes one step at the start and one a frame: a has 1 + 2 before it is stopped, b1
  // and b2 have 1 + 2 + 3. The count for c was 3 when it was destroyed, and the bound of 4 leaves
  // room for one last step.
  EXPECT_EQ(steps["a"], 3);
  EXPECT_EQ(steps["b1"], 6);
  EXPECT_EQ(steps["b2"], 6);
  EXPECT_LE(steps["c"], 4);
  const int cSteps = steps["c"];
  w.frames(2);
  EXPECT_EQ(steps["c"], cSteps);
  EXPECT_EQ(steps["b1"], 8);
}

TEST(Messages, ReachEveryComponentWithTheOperationAndCarryTheArgument) {
  World w;
  SceneObject& o = w.scene().createObject("o");
  Recorder& a = o.addComponent<Recorder>();
  o.addComponent<Ticker>();  // has no "add": skipped
  Recorder& b = o.addComponent<Recorder>();
  b.setEnabled(false);
  o.sendMessage("add", 5.0);
  EXPECT_EQ(a.count, 5);
  EXPECT_EQ(b.count, 5) << "messages reach disabled components too";
  o.sendMessage("ping");
  // Two Recorders sit on o, so one ping writes the same line twice, the disabled one included.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "o.ping"), 2);
}

TEST(Messages, AnInactiveObjectGetsNone) {
  World w;
  SceneObject& parent = w.scene().createObject("parent");
  SceneObject& o = w.scene().createObject("o", &parent);
  Recorder& r = o.addComponent<Recorder>();
  o.setActive(false);
  o.sendMessage("add", 1.0);
  o.setActive(true);
  parent.setActive(false);
  o.sendMessage("add", 1.0);
  // The first message met the object's own flag off, the second its parent's. Both were dropped,
  // not kept for later, so the last one brings the count to 1 and not 3.
  EXPECT_EQ(r.count, 0);
  parent.setActive(true);
  o.sendMessage("add", 1.0);
  EXPECT_EQ(r.count, 1);
}

TEST(Random, IsSeededAndWholeNumbersIncludeBothEnds) {
  Random a(7), b(7);
  bool sawOne = false, sawThree = false;
  for (int i = 0; i < 200; ++i) {
    const int x = a.wholeNumber(3);
    EXPECT_EQ(x, b.wholeNumber(3));
    ASSERT_GE(x, 1);
    ASSERT_LE(x, 3);
    sawOne |= x == 1;
    sawThree |= x == 3;
    const Vec3 p = a.insideUnitSphere();
    // The result is dropped, but b has to make the same draws as a, or the wholeNumber comparison
    // could fall out of step in the next round.
    b.insideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
  EXPECT_TRUE(sawOne && sawThree);
  EXPECT_NEAR(glm::length(a.onUnitSphere()), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace coretest
