// A kept component follows its object's components: found when one is added, dropped when it
// is destroyed, and the new one taken when another replaces it (even at the same address).
#include <gtest/gtest.h>

#include "core_types.h"

namespace coretest {
namespace {

TEST(KeptComponent, FollowsTheObjectGainingLosingAndReplacingTheComponent) {
  World w;
  SceneObject& o = w.scene().createObject("box");
  KeptComponent<Recorder> kept;
  EXPECT_EQ(kept.on(o), nullptr);

  o.addComponent<Ticker>();
  EXPECT_EQ(kept.on(o), nullptr) << "another type is no Recorder";
  Recorder& first = o.addComponent<Recorder>();
  EXPECT_EQ(kept.on(o), &first);

  w.scene().destroy(first);
  w.frames(1);
  EXPECT_EQ(kept.on(o), nullptr);

  Recorder& second = o.addComponent<Recorder>();
  EXPECT_EQ(kept.on(o), &second);
  w.scene().destroy(second);
  w.frames(1);
  Recorder& third = o.addComponent<Recorder>();  // may well reuse the freed memory
  third.count = 7;
  ASSERT_NE(kept.on(o), nullptr);
  EXPECT_EQ(kept.on(o)->count, 7);
  EXPECT_EQ(kept.on(o), &third);
}

}  // namespace
}  // namespace coretest
