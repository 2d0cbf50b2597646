#pragma once
// The main camera with its ThirdPersonCamera, "remy" to follow, and the ordinary look area.
#include "camera/fixed_touch_field.h"
#include "camera/third_person_camera.h"
#include "platform/camera/camera.h"
#include "tests/support/game_world.h"

namespace cameratest {

struct Rig : gametest::GameWorld {
  engine::SceneObject& remy = object("remy");
  engine::SceneObject& mainCamera = object("Main Camera");
  engine::Camera& lens = mainCamera.addComponent<engine::Camera>();
  isledrop::ThirdPersonCamera& cam = mainCamera.addComponent<isledrop::ThirdPersonCamera>();
  isledrop::FixedTouchField& look = object("RIFTF").addComponent<isledrop::FixedTouchField>();

  explicit Rig(isledrop::ThirdPersonCameraType mode = isledrop::ThirdPersonCameraType::Follow_IndependentRotation) {
    mainCamera.tag = "MainCamera";
    cam.Maincamera = &lens;
    cam.mPlayer = &remy;
    cam.RIFTF = &look;
    cam.mTouchField = &look;
    cam.mThirdPersonCameraType = mode;
    remy.transform().setPosition({3, 0, 4});
  }

  // Holds `field` as if dragged by the mouse `by` pixels in each of the next frames.
  void drag(isledrop::FixedTouchField& field, engine::Vec2 by) {
    field.Pressed = true;
    field.PointerId = engine::kMousePointerId;
    field.PointerOld = runtime.input().mousePosition() - by;
  }

  // Where the shared placement aims for the camera's present rotation.
  engine::Vec3 placement() const {
    return remy.transform().position() + mainCamera.transform().rotation() * cam.mPositionOffset;
  }
};

inline void expectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cameratest
