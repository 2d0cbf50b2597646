/*
 * Checks the order of work within a frame, and what happens to objects created while a pass is
 * running. Recorders and a routine write to the shared journal, whose lines are then compared with
 * the expected sequence.
 */
#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

// One frame of 0.04 s holds two physics steps of 0.02 s.
TEST(Frame, CallbacksRunInTheDocumentedOrder) {
  World w;
  SceneObject& a = w.scene().createObject("a");
  Recorder& ra = a.addComponent<Recorder>();
  w.scene().createObject("b").addComponent<Recorder>();
  // Drops the awake and onEnable lines written as the objects were created.
  journal().clear();

  ra.invoke("ping", 0);
  auto routine = [](Recorder& r) -> Routine {
    r.note("routine-begin");
    co_await nextFrame();
    r.note("routine-next-frame");
    co_await endOfFrame();
    r.note("routine-end-of-frame");
  };
  ra.startRoutine(routine(ra));
  // Requested before the frame, yet a still takes part in all of it; onDisable and onDestroy come
  // last. The routine's first line comes ahead of every start, because startRoutine runs it at
  // once.
  w.scene().destroy(a);
  w.frames(1, 0.04f);

  const std::vector<std::string> expected = {
      "a.routine-begin",
      "a.start", "b.start",
      "a.fixedUpdate", "b.fixedUpdate", "a.fixedUpdate", "b.fixedUpdate",
      "a.update", "b.update",
      "a.ping",
      "a.routine-next-frame",
      "a.lateUpdate", "b.lateUpdate",
      "a.routine-end-of-frame",
      "a.onGui", "b.onGui",
      "a.onDisable", "a.onDestroy",
  };
  EXPECT_EQ(journal(), expected);
}

TEST(Frame, WhatIsCreatedDuringAPassRunsFromTheNextOne) {
  World w;
  w.scene().createObject("spawner").addComponent<Spawner>();
  w.frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"spawned.awake", "spawned.onEnable"}))
      << "created during the update pass: no frame callback before its start";
  journal().clear();
  w.frames(1);
  EXPECT_EQ(journal()[0], "spawned.start") << "starts before the first update of the next frame";
  // Index 1 belongs to the fixedUpdate of the one physics step in a 0.02 s frame.
  EXPECT_EQ(journal()[2], "spawned.update");
}

TEST(Frame, OnlyComponentsWithACallbackAreVisited) {
  World w;
  // Ticker overrides update alone, so its type must report no other callback.
  const TypeInfo& ticker = types().of<Ticker>();
  EXPECT_TRUE(ticker.has(kUpdate));
  EXPECT_FALSE(ticker.has(kLateUpdate));
  EXPECT_FALSE(ticker.has(kStart));
  EXPECT_TRUE(types().of<Recorder>().has(kGui));
}

}  // namespace
}  // namespace coretest
