// The gloo-wall button, and the short-lived effects that remove themselves.
#include "loot/gloo_wall.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "loot/short_lived_effect.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::gloowall;

// The player with the button's component, the placement point ahead of it and the preview.
struct GlooButton {
  GlooButton() {
    point.transform().localPosition = {0, 0, 2};
    preview.setActive(false);
    // The flag marks the template, so a placed wall that carries it too is known to be a copy with
    // its component's values.
    wallTemplate.addComponent<isledrop::HealthManager>().gloostair = true;
    button.gloowallpoint = &point;
    button.gloowallp = &wallTemplate;
    button.gloowallshowoff = &preview;
    // One frame passes before a test presses the button, so the components have been through their
    // first frame.
    w.frames(1);
  }
  int walls() { return w.rootsNamed("gloo wall"); }

  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  SceneObject& point = w.object("gloo point", &remy);
  SceneObject& preview = w.object("gloo preview", &remy);
  SceneObject& wallTemplate = w.scene().createTemplate("gloo wall");
  gloowall& button = remy.addComponent<gloowall>();
};

TEST(GlooWall, HoldingShowsThePreviewAndEachReleasePlacesOneWallWhereThePointIsThen) {
  GlooButton t;
  t.button.PointerDown();
  EXPECT_TRUE(t.preview.activeSelf());
  t.w.frames(3);
  EXPECT_EQ(t.walls(), 0);

  // The player moves and turns between press and release, which tells the pose at release from the
  // one at the press.
  t.remy.transform().localPosition = {10, 0, 5};
  t.remy.transform().setEulerAngles({0, 90, 0});
  t.button.PointerUp();
  EXPECT_FALSE(t.preview.activeSelf());
  ASSERT_EQ(t.walls(), 1);
  const SceneObject& wall = *t.w.scene().find("gloo wall");
  EXPECT_EQ(wall.parent(), nullptr) << "the wall stays where it was put";
  // The point is 2 m ahead along +Z. A turn of 90° about Y swings that to +X, so the wall stands
  // at 10 + 2 = 12, with z still 5.
  EXPECT_NEAR(glm::distance(wall.transform().position(), Vec3(12, 0, 5)), 0, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(wall.transform().rotation(), t.point.transform().rotation())), 1, 1e-5f);
  EXPECT_TRUE(wall.getComponent<isledrop::HealthManager>()->gloostair);

  // Placing belongs to the release alone, so further frames add no wall.
  t.w.frames(3);
  EXPECT_EQ(t.walls(), 1);
}

TEST(GlooWall, AReleaseWithoutAPressStillPlacesAWallAndEveryReleaseAddsOne) {
  GlooButton t;
  // This lone release makes the first wall, and the press and release after it make the second.
  t.button.PointerUp();
  t.button.PointerDown();
  t.button.PointerUp();
  EXPECT_EQ(t.walls(), 2);
  EXPECT_FALSE(t.preview.activeSelf());
}

TEST(GlooWall, WithoutItsTemplateOrPointNoWallIsPlacedAndThePreviewStillHides) {
  // Each pass clears one of the two references in a fresh world, through a pointer to the member.
  // Hiding the preview must not depend on a wall having been placed.
  for (Ref<SceneObject> gloowall::*missing : {&gloowall::gloowallp, &gloowall::gloowallpoint}) {
    GlooButton t;
    t.button.*missing = nullptr;
    t.button.PointerDown();
    t.button.PointerUp();
    EXPECT_EQ(t.walls(), 0);
    EXPECT_FALSE(t.preview.activeSelf());
  }
}

TEST(ShortLivedEffect, GoesTwoSecondsAfterItsFirstFrameEvenWhenSwitchedOnLate) {
  // Three seconds off is longer than the two-second life, so an effect whose time ran while it was
  // off would be gone as soon as it came back.
  for (double off : {0.0, 3.0}) {
    SCOPED_TRACE(off);
    gametest::GameWorld w;
    SceneObject& spark = w.object("spark");
    spark.addComponent<isledrop::destroyerofelectricity>();
    const Ref<SceneObject> alive(&spark);
    if (off > 0) {
      spark.setActive(false);
      w.run(off);
      spark.setActive(true);
    }
    // The two runs end at 1.9 s and 2.1 s, on either side of the 2 s limit, which leaves room for
    // frame steps that do not land on it exactly.
    w.run(1.9);
    EXPECT_TRUE(alive);
    w.run(0.2);
    EXPECT_FALSE(alive);
  }
}

}  // namespace
