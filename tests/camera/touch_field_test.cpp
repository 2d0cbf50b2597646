/*
 * Feeds FixedTouchField made-up touches and mouse states and checks what it reports after a frame.
 * A pointer that goes down on the area presses it and is remembered by PointerId; from then on
 * TouchDist is the pointer's position less PointerOld, which then moves up to that position. Input
 * is set first and takes effect when the next frame runs, so each step sets, runs a frame and
 * reads. One test writes the pressed state by hand to start in the middle of a drag.
 */
#include <gtest/gtest.h>

#include "camera/fixed_touch_field.h"
#include "platform/core/input.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::FixedTouchField;

// A touch field over the left half of a 1000 × 500 screen.
struct Field : gametest::GameWorld {
  FixedTouchField& field = object("LookArea").addComponent<FixedTouchField>();
  Input& in = runtime.input();

  Field() {
    field.position = {0, 0};
    field.size = {500, 500};
  }
  void touches(std::vector<Touch> list) { in.setTouches(std::move(list)); }
  void mouse(Vec2 at, bool held) {
    in.setMousePosition(at);
    in.setHeld(Name("Mouse0"), held);
  }
};

// The movement inside the touch is left at zero, so the distances the tests expect can only come
// from comparing positions between frames.
Touch touch(int finger, Vec2 at, Touch::Phase phase) { return {finger, at, {0, 0}, phase}; }

TEST(FixedTouchField, AFingerDraggedOnTheAreaReportsItsMovementPerFrameUntilLifted) {
  Field f;
  f.touches({touch(0, {100, 100}, Touch::Phase::Began)});
  f.frames(1);
  EXPECT_TRUE(f.field.Pressed);
  EXPECT_EQ(f.field.PointerId, 0);
  EXPECT_EQ(f.field.TouchDist, Vec2(0, 0));  // the press itself moved nothing
  EXPECT_EQ(f.field.PointerOld, Vec2(100, 100));

  f.touches({touch(0, {130, 90}, Touch::Phase::Moved)});
  f.frames(1);
  EXPECT_EQ(f.field.TouchDist, Vec2(30, -10));
  f.touches({touch(0, {600, 90}, Touch::Phase::Moved)});  // leaving the area keeps the drag
  f.frames(1);
  // 600 - 130: the distance counts from the last frame's position, not from where the finger went
  // down.
  EXPECT_EQ(f.field.TouchDist, Vec2(470, 0));
  f.frames(1);  // held still
  EXPECT_EQ(f.field.TouchDist, Vec2(0, 0));

  f.touches({touch(0, {600, 90}, Touch::Phase::Ended)});  // lifted outside the area
  f.frames(1);
  EXPECT_FALSE(f.field.Pressed);
  EXPECT_EQ(f.field.TouchDist, Vec2(0, 0));
}

TEST(FixedTouchField, OnlyPointersThatGoDownOnTheAreaPressIt) {
  Field f;
  f.touches({touch(0, {700, 100}, Touch::Phase::Began)});
  f.mouse({500, 0}, true);  // the right and upper edges lie outside
  f.frames(1);
  f.touches({touch(0, {100, 100}, Touch::Phase::Moved)});  // a finger sliding in is no press
  f.frames(1);
  EXPECT_FALSE(f.field.Pressed);

  // The button is released for a frame first, so that the next one sees it go down anew. The point
  // (0, 499) still belongs to the area, whose left and lower edges count as inside.
  f.mouse({0, 499}, false);
  f.frames(1);
  f.mouse({0, 499}, true);
  f.frames(1);
  EXPECT_TRUE(f.field.Pressed);
  EXPECT_EQ(f.field.PointerId, kMousePointerId);
  f.mouse({10, 489}, true);
  f.frames(1);
  EXPECT_EQ(f.field.TouchDist, Vec2(10, -10));
  f.mouse({10, 489}, false);
  f.frames(1);
  EXPECT_FALSE(f.field.Pressed);
}

TEST(FixedTouchField, AFingerThatVanishesFromTheTouchListReleasesTheArea) {
  Field f;
  f.touches({touch(3, {100, 100}, Touch::Phase::Began)});
  f.frames(1);
  ASSERT_TRUE(f.field.Pressed);
  // The finger leaves without an Ended phase, so the release has to be noticed from its absence.
  f.touches({});
  f.frames(1);
  EXPECT_FALSE(f.field.Pressed);
}

TEST(FixedTouchField, ThePointerIdIndexesTheTouchListAndAStaleIdMeasuresTheMouse) {
  // Finger 7 stands at index 0 and finger 1 at index 1, so reading the id as a finger number would
  // give a different result for index 0.
  const std::vector<Touch> two = {touch(7, {200, 200}, Touch::Phase::Moved), touch(1, {300, 300}, Touch::Phase::Moved)};
  const struct {
    const char* name;
    int pointerId;
    std::vector<Touch> touches;
    Vec2 measured;
  } cases[] = {
      {"index 0 is the first touch, whatever its finger", 0, two, {200, 200}},
      {"index 1 is the second touch", 1, two, {300, 300}},
      {"one past the last touch", 2, two, {40, 50}},
      {"a finger id still down but beyond the list", 1, {touch(1, {300, 300}, Touch::Phase::Moved)}, {40, 50}},
      {"no touches at all", 0, {}, {40, 50}},
      {"the mouse", kMousePointerId, two, {40, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    f.field.Pressed = true;
    f.field.PointerId = c.pointerId;
    // A known starting point: the first touch at (200, 200) then measures (190, 190), and the
    // mouse at (40, 50) measures (30, 40).
    f.field.PointerOld = {10, 10};
    f.touches(c.touches);
    f.mouse({40, 50}, false);
    f.frames(1);
    EXPECT_EQ(f.field.TouchDist, c.measured - Vec2(10, 10));
    EXPECT_EQ(f.field.PointerOld, c.measured);
    EXPECT_TRUE(f.field.Pressed);  // no pointer of its own went up
  }
}

TEST(FixedTouchField, ASecondFingerTakesOverThePointerAndEitherReleaseEndsThePress) {
  Field f;
  f.touches({touch(0, {100, 100}, Touch::Phase::Began)});
  f.frames(1);
  f.touches({touch(0, {100, 100}, Touch::Phase::Stationary), touch(1, {200, 200}, Touch::Phase::Began)});
  f.frames(1);
  EXPECT_EQ(f.field.PointerId, 1);
  // The old position restarts at the new finger, so the change of pointer does not show up as a
  // jump of 100 px.
  EXPECT_EQ(f.field.PointerOld, Vec2(200, 200));
  // The finger lifted is the first one, while the field already follows the second, and the press
  // still ends.
  f.touches({touch(0, {100, 100}, Touch::Phase::Ended), touch(1, {220, 200}, Touch::Phase::Moved)});
  f.frames(1);
  EXPECT_FALSE(f.field.Pressed);
}

}  // namespace
