// The presentation helpers: facing the character upright, the preview turned by dragging with
// its blinking light, and the five places of anywherebtn.
#include "player/presentation.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/input.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

TEST(Presentation, YaxisFacesRemyStayingUpright) {
  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  remy.transform().localPosition = {10, 30, 0};  // high above: the turn stays level
  auto& face = w.object("sign").addComponent<isledrop::yaxis>();
  w.frames(1);
  EXPECT_EQ(face.player.get(), &remy);
  const Vec3 forward = face.transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-4f);
  EXPECT_NEAR(forward.y, 0, 1e-4f);

  remy.transform().localPosition = {0, 0, 0};  // straight below: no heading, none taken
  w.frames(1);
  EXPECT_NEAR(face.transform().forward().x, 1, 1e-4f);
}

// A preview on a 100-pixel square; "Mouse X" at 10.
struct Preview {
  Preview() {
    spin.size = {100, 100};
    spin.ligh = &light;
    w.runtime.input().setAxis("Mouse X", 10);
  }
  void press(Vec2 at) {
    w.runtime.input().setMousePosition(at);
    w.runtime.input().setHeld("Mouse0", true);
  }
  float yaw() const {
    const float y = spin.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
  }

  gametest::GameWorld w;
  SceneObject& light = w.object("light");
  isledrop::playerrotatesc& spin = w.object("preview").addComponent<isledrop::playerrotatesc>();
};

TEST(Presentation, PreviewTurnsOnlyWhileAPressThatBeganOnItIsHeld) {
  Preview outside;
  outside.press({150, 50});
  outside.w.frames(3);
  EXPECT_NEAR(outside.yaw(), 0, 1e-6f);

  Preview on;
  on.press({50, 50});
  on.w.frames(3);
  // -(10 x 0.1 x 0.017453292) degrees a frame.
  EXPECT_NEAR(on.yaw(), -3 * 0.017453292f, 1e-4f);
  on.w.runtime.input().setMousePosition({150, 50});  // dragged off the area: still held
  on.w.frames(1);
  EXPECT_NEAR(on.yaw(), -4 * 0.017453292f, 1e-4f);
  on.w.runtime.input().setHeld("Mouse0", false);
  on.w.frames(2);
  EXPECT_NEAR(on.yaw(), -4 * 0.017453292f, 1e-4f);
}

TEST(Presentation, PreviewLightIsOffHalfASecondThenOnHalfASecond) {
  Preview p;
  std::string shown;
  for (int i = 0; i < 20; ++i) {
    p.w.frames(1);
    shown += p.light.activeSelf() ? '+' : '-';
  }
  // nx starts at 1 and falls by 0.1 a frame: the light keeps its scene state for the first
  // second, then each reset hides it for five frames and 0.5 shows it for five.
  EXPECT_EQ(shown, "++++++++++-----+++++");
}

TEST(Presentation, AnywhereButtonTakesOnlyItsFivePlaces) {
  gametest::GameWorld w;
  auto& b = w.object("button").addComponent<isledrop::anywherebtn>();
  const Vec3 places[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  b.firstpos = places[0];
  b.secpos = places[1];
  b.thipos = places[2];
  b.fortpos = places[3];
  b.fiftpos = places[4];
  std::set<float> drawn;
  for (int i = 0; i < 200; ++i) {
    b.transfform();
    ASSERT_GE(b.randomm, 1);
    ASSERT_LE(b.randomm, 5);
    EXPECT_EQ(b.transform().position().x, b.randomm);
    drawn.insert(b.randomm);
  }
  EXPECT_EQ(drawn.size(), 5u);
  EXPECT_TRUE(b.hasspawned);
}

}  // namespace
