// The sky drop played through its scene file: the ride, the forced exit and the dive button,
// the fall, the parachute by its button and by the low volume, and the landing that hands over
// to the ground controls.
#include <gtest/gtest.h>

#include "camera/third_person_camera.h"
#include "platform/animation/animator.h"
#include "platform/physics/character_controller.h"
#include "player/playermovement.h"
#include "skydrop/forward_controls.h"
#include "skydrop/parachute.h"
#include "skydrop/plane.h"
#include "tests/skydrop/drop_scene.h"

namespace skydroptest {
namespace {

using namespace engine;
using isledrop::mapopener;
using isledrop::PlayerMovement;

// The set is told by its controller's name; with no override controller in place the answer is
// false.
bool usesSet(Drop& d, const char* set) {
  const OverrideController* current = d.onRemy<Animator>().overrideController.get();
  return current && current->name == set;
}

void expectSpeeds(Drop& d, float walk, float run) {
  const auto& pm = d.onRemy<PlayerMovement>();
  EXPECT_EQ(pm.mWalkSpeed, walk);
  EXPECT_EQ(pm.mRunSpeed, run);
}

bool grounded(Drop& d) { return d.onRemy<CharacterController>().isGrounded(); }
bool deployed(Drop& d) { return d.part("Parachute").activeSelf(); }

// What the exit leaves behind, however it came about.
void expectFreeFall(Drop& d, Vec3 exitAt) {
  SceneObject& remy = *d.remy.get();
  EXPECT_EQ(remy.parent(), nullptr) << "released to the roots";
  EXPECT_TRUE(remy.activeInHierarchy());
  // The plane covers 10 a second, which is 0.5 in a frame of 0.05 s, so 0.6 allows one frame
  // between the exit and this check.
  EXPECT_NEAR(remy.transform().position().x, exitAt.x, 0.6f) << "where the plane was";
  // Holds only while the fall has hardly begun, so this helper has to be called within a frame or
  // two of the exit.
  EXPECT_NEAR(remy.transform().position().y, exitAt.y, 0.1f);
  EXPECT_TRUE(d.part("Gun").activeSelf());
  EXPECT_TRUE(d.part("Wind").activeSelf());
  EXPECT_FALSE(d.shown("Plane/Drone"));
  EXPECT_FALSE(d.shown("Plane/Fire"));
  EXPECT_FALSE(d.shown("UI/DiveButton")) << "the camera's far view hides the plane's buttons";
  EXPECT_TRUE(d.shown("UI/Joystick"));
  EXPECT_TRUE(usesSet(d, "freefall"));
  EXPECT_EQ(d.plays("detach"), 1);
  const auto& camera = d.component<isledrop::ThirdPersonCamera>("Main Camera");
  EXPECT_EQ(camera.mPositionOffset, Vec3(0, 1, -5));
  expectSpeeds(d, 18, 20);
  EXPECT_TRUE(d.onRemy<PlayerMovement>().freecam);
  EXPECT_TRUE(d.component<mapopener>("Clock").hassetjump);
}

// Used after the button, after the low volume, and after the low volume has followed the button,
// so everything here must hold however often the parachute is deployed.
void expectUnderTheParachute(Drop& d) {
  EXPECT_TRUE(deployed(d));
  EXPECT_TRUE(usesSet(d, "parachute"));
  EXPECT_FALSE(d.onRemy<isledrop::fallingcontrol>().enabled());
  EXPECT_FALSE(d.shown("UI/ParaButton"));
  EXPECT_FALSE(d.shown("UI/FallForward"));
  EXPECT_TRUE(d.shown("UI/GlideForward"));
  EXPECT_TRUE(d.shown("UI/GlidePanel"));
  EXPECT_FALSE(d.shown("ParaButtonZone"));
  EXPECT_FALSE(d.part("Wind").activeSelf());
  expectSpeeds(d, 10, 12);
  EXPECT_FALSE(d.onRemy<PlayerMovement>().freecam);
  EXPECT_EQ(d.onRemy<Animator>().currentState(), "jhang");
}

TEST(Ride, TheClockThrowsThePlayerOutAndTheDropEndsOnFoot) {
  Drop d;
  // In this scene the button is due at 2 s, the exit at 13 (2 + 11) and the plane's removal at 52
  // (2 + 50); each is checked 0.1 s before and 0.1 s after.
  d.until(1.9);
  EXPECT_FALSE(d.shown("UI/DiveButton"));
  d.until(2.1);
  EXPECT_TRUE(d.shown("UI/DiveButton"));
  EXPECT_TRUE(d.shown("Plane/Smoke"));
  EXPECT_TRUE(d.shown("Plane/Fire"));

  d.until(12.9);
  EXPECT_EQ(d.remy.get()->parent(), &d.at("Plane/Cabin")) << "still riding";
  EXPECT_FALSE(d.remy.get()->activeSelf());
  d.until(13.1);
  expectFreeFall(d, {130, 30, 0});
  // At 10 a second the plane is near 131 by now; had it stopped at the exit it would still be near
  // 130.
  EXPECT_GT(d.plane.get()->transform().position().x, 130.9f) << "the plane flies on alone";

  // The limit is a time on the scene's clock, not a duration: this gives up at 20 s, about 7 s
  // after the exit.
  ASSERT_TRUE(d.waitFor([&] { return d.shown("UI/ParaButton"); }, 20)) << "the upper volume shows the button";
  EXPECT_GT(d.remy.get()->transform().position().y, 17);
  EXPECT_TRUE(usesSet(d, "freefall"));
  ASSERT_TRUE(d.waitFor([&] { return deployed(d); }, 20)) << "the low volume opens the parachute";
  EXPECT_GT(d.remy.get()->transform().position().y, 6);
  expectUnderTheParachute(d);

  ASSERT_TRUE(d.waitFor([&] { return grounded(d); }, 25));
  d.until(d.now() + 0.1);
  EXPECT_TRUE(usesSet(d, "standing"));
  expectSpeeds(d, 4, 5);
  EXPECT_TRUE(d.shown("UI/Crouch"));
  EXPECT_TRUE(d.shown("Airdrops"));
  EXPECT_TRUE(d.shown("Enemies"));
  EXPECT_FALSE(d.shown("UI/GlideForward"));
  EXPECT_GE(d.plays("thud"), 1) << "the ground sound";
  // Taken while the parachute still exists, since part() dereferences what it finds; the Ref can
  // still be asked after the removal.
  const Ref<SceneObject> parachute = &d.part("Parachute");
  EXPECT_FALSE(parachute.get()->activeSelf());
  d.until(d.now() + 1.1);
  EXPECT_FALSE(parachute) << "removed a second after its volume reached the ground's";

  d.until(51.9);
  EXPECT_TRUE(d.plane);
  d.until(52.1);
  EXPECT_FALSE(d.plane) << "gone 50 s after the dive button showed";
  EXPECT_TRUE(d.remy) << "the rider had left it";
  EXPECT_EQ(d.plays("detach"), 1);
}

TEST(Ride, TheDiveButtonLeavesAtOnceAndTheClockNeverThrowsAgain) {
  Drop d;
  d.until(4);
  d.press("UI/DiveButton");
  // Four seconds of flight at 10 a second put the plane at x = 40, with the clock's own exit still
  // 9 s away.
  expectFreeFall(d, {40, 30, 0});

  // Landing before 12 s means that the clock's exit time, 13, finds the player already on foot. A
  // second exit would play detach again and bring back speeds 18 and 20 and the free camera, which
  // the checks at 20 s would catch.
  ASSERT_TRUE(d.waitFor([&] { return grounded(d); }, 12));
  d.until(20);
  EXPECT_EQ(d.plays("detach"), 1);
  expectSpeeds(d, 4, 5);
  EXPECT_FALSE(d.onRemy<PlayerMovement>().freecam) << "no second far view at the clock's exit time";
}

TEST(Ride, TheParachuteButtonOpensItAndTheLowVolumeOpensItAgainAlike) {
  Drop d;
  d.until(3);
  d.press("UI/DiveButton");
  ASSERT_TRUE(d.waitFor([&] { return d.shown("UI/ParaButton"); }, 10));
  d.press("UI/ParaButton");
  expectUnderTheParachute(d);
  const float openedAt = d.remy.get()->transform().position().y;
  // This high up it was the button that opened the parachute; the low volume is met much further
  // down.
  EXPECT_GT(openedAt, 17);

  // Changed in between, so the low volume's second deploy shows.
  d.onRemy<PlayerMovement>().mRunSpeed = 99;
  // Like the 99 above, a value that expectUnderTheParachute rejects: it wants a run speed of 12
  // and freecam off, so passing again needs the second deploy to write both.
  d.onRemy<PlayerMovement>().freecam = true;
  ASSERT_TRUE(d.waitFor([&] { return d.remy.get()->transform().position().y < 9; }, 15));
  d.until(d.now() + 0.1);
  expectUnderTheParachute(d);
}

// Held, a forward button moves the character along its own forward axis on top of the fall;
// released, the move stops at once.
TEST(Ride, ForwardButtonsSpeedTheFallAndTheGlide) {
  struct Case {
    const char* button;
    float speed;
    const char* pose;
  };
  for (const Case& c : {Case{"UI/FallForward", 14, "ffor"}, Case{"UI/GlideForward", 20, "para2"}}) {
    Drop d;
    d.until(3);
    d.press("UI/DiveButton");
    // The speed tells the two cases apart: 20 is the glide, which needs an open parachute, so it
    // is deployed directly instead of waiting for the fall to reach a volume.
    if (c.speed == 20) d.component<isledrop::para>("ParaZone").paradeploy();
    d.until(d.now() + 0.2);
    const Transform& t = d.remy.get()->transform();
    const float z0 = t.position().z;
    d.press(c.button);
    d.until(d.now() + 1);
    EXPECT_NEAR(t.position().z - z0, c.speed, 0.05f) << c.button;
    EXPECT_EQ(d.onRemy<Animator>().currentState(), c.pose) << c.button;
    d.release(c.button);
    const float z1 = t.position().z;
    d.until(d.now() + 0.5);
    // Compared exactly: once the button is released, the fall alone must leave z untouched.
    EXPECT_EQ(t.position().z, z1) << c.button;
  }
}

}  // namespace
}  // namespace skydroptest
