/*
 * Builds small object trees under a trackWaypoints component and checks the node list and the line
 * segments made from it. drawRoute() must be called after each change to the tree, since loop()
 * works from the nodes it gathered.
 */
#include "vehicles/routes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/game_world.h"

namespace {

using namespace engine;
using Lines = std::vector<std::pair<Vec3, Vec3>>;

TEST(TrackWaypoints, TheRouteIsALoopThroughEveryObjectBelowItDepthFirst) {
  gametest::GameWorld w;
  auto& track = w.object("track").addComponent<isledrop::trackWaypoints>();
  // A leftover node shows that drawRoute() replaces the list instead of adding to it.
  track.nodes = {&w.object("stale")};
  track.drawRoute();
  EXPECT_TRUE(track.nodes.empty());
  EXPECT_EQ(track.loop(), Lines{});

  SceneObject& a = w.object("a", &track.object());
  a.transform().localPosition = {1, 0, 0};
  track.drawRoute();
  EXPECT_EQ(track.loop(), (Lines{{{1, 0, 0}, {1, 0, 0}}})) << "one node: a point joined to itself";

  SceneObject& a1 = w.object("a1", &a);
  a1.transform().localPosition = {0, 0, 1};  // at (1, 0, 1)
  SceneObject& b = w.object("b", &track.object());
  b.transform().localPosition = {5, 0, 0};
  track.drawRoute();
  EXPECT_EQ(track.nodes, (std::vector<Ref<SceneObject>>{&a, &a1, &b}));
  // Each segment runs from the previous node to the current one, so the closing line from b back
  // to a comes first.
  EXPECT_EQ(track.loop(), (Lines{{{5, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 1}}, {{1, 0, 1}, {5, 0, 0}}}));
}

}  // namespace
