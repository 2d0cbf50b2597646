/*
 * Runs ThirdPersonCamera for a few frames of chosen length in each of its follow, track and
 * top-down modes and checks where the camera stands and looks. The step towards the goal is
 * damping times frame time, so the tests pick round products: 1 lands on the goal, a half goes
 * half way. In the independent mode the view is turned by a touch field, whose drag has to be set
 * up again before each frame that should turn it. The rig's placement gives the expected position
 * from the player, the camera's rotation and the offset.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "tests/camera/camera_fixture.h"

namespace {

using namespace engine;
using cameratest::expectNear;
using cameratest::Rig;
using isledrop::ThirdPersonCameraType;

TEST(CameraIndependentRotation, WithoutAFingerItKeepsYawAndPitchAndEasesTowardsItsPlacement) {
  Rig r;
  r.mainCamera.transform().setPosition({0, 10, 0});
  r.mainCamera.transform().setEulerAngles({0, 40, 0});
  const Vec3 start = r.mainCamera.transform().position();
  // Can be worked out before the frame because it depends on the camera's rotation, which stays
  // the same without a finger.
  const Vec3 target = r.placement();

  r.frames(1, 1.0f / 60);  // damping 1 at 60 frames per second: 1/60 of the way
  expectNear(r.mainCamera.transform().position(), glm::mix(start, target, 1.0f / 60));
  const Vec3 euler = r.mainCamera.transform().eulerAngles();
  EXPECT_NEAR(euler.y, 40, 1e-3f);
  // Brings the angle into -180 to 180. A pitch a hair below zero reads as 359.9999, which becomes
  // -0.0001 and passes.
  EXPECT_NEAR(glm::mod(euler.x + 180, 360.0f) - 180, 0, 1e-3f);
  EXPECT_FLOAT_EQ(r.cam.angleX, 0);
}

TEST(CameraIndependentRotation, DragsTurnTheViewAndThePitchStaysWithinItsLimits) {
  // Dragging up gives a negative pitch: 10 px × 0.1 s × 5 = 5 degrees, so -5. A drag of 1000 px
  // would be 500 degrees and is cut off at the bound.
  const struct {
    const char* name;
    float minPitch, maxPitch, startPitch;
    Vec2 drag;  // pixels per frame
    float pitch, yaw;
  } cases[] = {
      // 30 px × 0.1 s × speed 5 = 15 degrees.
      {"right turns right", -30, 30, 0, {30, 0}, 0, 15},
      {"left turns left", -30, 30, 0, {-30, 0}, 0, 345},
      {"up tilts the view up", -30, 30, 0, {0, 10}, -5, 0},
      {"a long drag up stops at the lower bound", -30, 30, 0, {0, 1000}, -30, 0},
      {"a long drag down stops at the upper bound", -30, 30, 0, {0, -1000}, 30, 0},
      {"the bounds come from the scene", -10, 20, 0, {0, -1000}, 20, 0},
      {"a pitch from outside the bounds is pulled in", -10, 20, 50, {0, 0}, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.cam.mMinPitch = c.minPitch;
    r.cam.mMaxPitch = c.maxPitch;
    // In the last case nothing is dragged, so the pitch of 50 comes down to 20 only if the limits
    // are applied on frames without movement as well.
    r.cam.angleX = c.startPitch;
    r.drag(r.look, c.drag);
    r.frames(1, 0.1f);
    EXPECT_FLOAT_EQ(r.cam.angleX, c.pitch);
    const Vec3 euler = r.mainCamera.transform().eulerAngles();
    EXPECT_NEAR(glm::mod(euler.x + 180, 360.0f) - 180, c.pitch, 1e-3f);
    // The difference from the expected yaw is wrapped rather than the yaw itself, so 359.9999
    // counts as equal to 0.
    EXPECT_NEAR(glm::mod(euler.y + 180 - c.yaw, 360.0f) - 180, 0, 1e-3f);
  }
}

TEST(CameraIndependentRotation, ASwitchedTouchFieldDrivesTheViewInTheSameFrame) {
  Rig r;
  auto& fire = r.object("FB1").addComponent<isledrop::FixedTouchField>();
  auto& eye = r.object("EB").addComponent<isledrop::FixedTouchField>();
  r.cam.FB1 = &fire;
  // Three fields compete for the view: the rig's ordinary one, this pair, and whichever of them
  // mTouchField currently points to is the one that counts.
  r.cam.EB = &eye;
  // The fire area is dragged 20 px every frame: 10 degrees a frame while it drives the view.
  r.drag(fire, {20, 0});
  r.frames(1, 0.1f);  // the ordinary area lies still
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 0, 1e-3f);
  r.cam.Fireghura1();
  // The drag has to be renewed, because the field moves its old pointer position up to the present
  // one whenever it measures; without this the next distance would be 0.
  r.drag(fire, {20, 0});
  r.frames(1, 0.1f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 10, 1e-3f);
  // The view now listens to an area that lies still, so the yaw stays at 10 although the fire area
  // is dragged on.
  r.cam.EYEBTNTF();
  r.drag(fire, {20, 0});
  r.frames(1, 0.1f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 10, 1e-3f);
  r.cam.normaltouchfield();
  EXPECT_EQ(r.cam.mTouchField.get(), &r.look);

  r.cam.mTouchField = {};  // a scene without a touch field holds the view still
  r.frames(1, 0.1f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 10, 1e-3f);
}

TEST(CameraFollowModes, ALongEnoughStepLandsExactlyOnThePlacement) {
  const ThirdPersonCameraType modes[] = {ThirdPersonCameraType::Follow, ThirdPersonCameraType::Follow_TrackRotation,
                                         ThirdPersonCameraType::Follow_IndependentRotation};
  for (ThirdPersonCameraType mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    Rig r(mode);
    r.cam.mDamping = 10;  // × 0.1 s = 1
    r.mainCamera.transform().setPosition({-20, 5, 9});
    r.frames(1, 0.1f);
    // The placement is asked for after the frame, so it uses the rotation the camera ended with.
    expectNear(r.mainCamera.transform().position(), r.placement());
  }
}

TEST(CameraFollowModes, FollowTurnsTowardsItsFixedAngleAtMostDampingDegreesPerSecond) {
  Rig r(ThirdPersonCameraType::Follow);
  r.cam.mAngleOffset = {0, 90, 0};
  r.cam.mDamping = 30;
  // 30 degrees per second for 0.1 s is 3 degrees. The 40 frames that follow could turn 120 more,
  // so reaching exactly 90 shows that the turn stops at its goal.
  r.frames(1, 0.1f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 3, 1e-3f);
  r.frames(40, 0.1f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 90, 1e-3f);
}

TEST(CameraFollowModes, TrackRotationBlendsTowardsThePlayersTurnWithTheAngleOffset) {
  Rig r(ThirdPersonCameraType::Follow_TrackRotation);
  r.remy.transform().setEulerAngles({0, 60, 0});
  r.cam.mAngleOffset = {0, 30, 0};
  // The goal is the player's 60 plus the offset's 30. Damping 1 for 0.5 s covers half of it, 45;
  // with damping 2 the product is 1 and the rest is covered in one frame.
  r.frames(1, 0.5f);  // half way round to 90
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 45, 1e-3f);
  r.cam.mDamping = 2;
  r.frames(1, 0.5f);
  EXPECT_NEAR(r.mainCamera.transform().eulerAngles().y, 90, 1e-3f);
}

TEST(CameraOtherModes, TrackStaysInPlaceAndLooksAtThePlayerRaisedByTheOffset) {
  Rig r(ThirdPersonCameraType::Track);
  // Ten units from the player along -x and at height 2, the same height the offset gives the point
  // looked at, so the expected direction is exactly +x with no tilt.
  r.mainCamera.transform().setPosition({-7, 2, 4});
  r.frames(1, 0.1f);
  expectNear(r.mainCamera.transform().position(), {-7, 2, 4});
  expectNear(r.mainCamera.transform().forward(), {1, 0, 0});  // towards (3, 2, 4)
}

TEST(CameraOtherModes, TopDownEasesAboveThePlayerLookingStraightDown) {
  Rig r(ThirdPersonCameraType::TopDown);
  // Already at the goal's x and height, so only z moves: from 0 towards 4, a quarter of the way is
  // 1. With damping 4 the product is 1 and the camera arrives.
  r.mainCamera.transform().setPosition({3, 2, 0});
  r.frames(1, 0.25f);
  expectNear(r.mainCamera.transform().position(), {3, 2, 1});  // a quarter of the way to (3, 2, 4)
  expectNear(r.mainCamera.transform().forward(), {0, -1, 0});
  r.cam.mDamping = 4;
  r.frames(1, 0.25f);
  expectNear(r.mainCamera.transform().position(), {3, 2, 4});
}

TEST(CameraOtherModes, WithoutAPlayerNoModeMovesTheCamera) {
  for (int mode = 0; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    Rig r(static_cast<ThirdPersonCameraType>(mode));
    // The rig sets the player in its constructor, so it is cleared before the first frame. The
    // direction is checked along with the position, since a mode could turn the camera without
    // moving it.
    r.cam.mPlayer = {};
    r.mainCamera.transform().setPosition({1, 2, 3});
    r.frames(2, 0.1f);
    expectNear(r.mainCamera.transform().position(), {1, 2, 3});
    expectNear(r.mainCamera.transform().forward(), {0, 0, 1});
  }
}

}  // namespace
