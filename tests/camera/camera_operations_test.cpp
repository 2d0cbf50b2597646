/*
 * Runs the operations that buttons call on ThirdPersonCamera and checks what they leave behind:
 * the camera offset, field of view and rotation speed, and which interface objects are shown. Some
 * tests look an operation up by name through the component's type information, as a button's
 * onPress entry names it, and others call the method directly. The last two tests check how the
 * main camera is chosen, then load a scene from text and take a touch and a button press through
 * the whole rig.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/widgets.h"
#include "player/playermovement.h"
#include "tests/camera/camera_fixture.h"

namespace {

using namespace engine;
using cameratest::expectNear;
using cameratest::Rig;
using isledrop::ThirdPersonCamera;

// ASSERT_NE returns from this helper only. An unknown name therefore fails without a call through
// null, and the calling test carries on.
void call(Component& c, std::string_view op, Arg arg = {}) {
  const OpInfo* info = c.type().op(Name(op));
  ASSERT_NE(info, nullptr) << op;
  info->call(c, arg);
}

TEST(CameraViews, EachViewSetsItsOffsetAndOnlyTheFieldOfViewAndSpeedItNames) {
  // Marks a value the view must leave alone; the checks below then expect the starting 75 for the
  // field of view and 5 for the speed.
  constexpr float kKeep = -1;
  const struct {
    const char* op;
    Vec3 offset;
    float fov, speed;
  } cases[] = {
      {"pkc", {0.4f, 1.8f, -1.5f}, kKeep, kKeep},
      {"jumpp", {0.3f, 2, -1}, kKeep, kKeep},
      {"crouchp", {0.4f, 1, -0.5f}, kKeep, kKeep},
      {"pronep", {0, 1, -1.5f}, kKeep, kKeep},
      {"normalp", {0.5f, 2, -3.5f}, kKeep, kKeep},
      {"planep", {0, 1, -5}, kKeep, kKeep},
      {"scopeon", {0.5f, 2, 1}, kKeep, kKeep},
      {"camnor", {0.5f, 2, 1}, 60, 0.5f},
      {"cam", {0.5f, 2, 1}, 50, 0.5f},
      {"camcl", {0.5f, 2, 1}, 40, 0.5f},
      {"cam2", {0.5f, 2, 1}, 35, 0.5f},
      {"cam3", {0.5f, 2, 1}, 30, 0.5f},
      {"cam4", {0.5f, 2, 1}, 10, 0.5f},
      {"cam1", {0.5f, 2, -3.5f}, 60, 3.5f},  // the slider's speed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    // A new rig for each view, so nothing set by the one before can make a check pass.
    Rig r;
    r.cam.slider = &r.widget<Slider>("UI/Settings/Sensitivity").object();
    // The starting values differ from what the views write, so a stray write shows: no view sets a
    // field of view of 75, and only cam1 may bring the slider's 3.5 into the speed.
    r.cam.slider->getComponent<Slider>()->value = 3.5f;
    r.lens.fieldOfView = 75;
    call(r.cam, c.op);
    expectNear(r.cam.mPositionOffset, c.offset, 1e-6f);
    EXPECT_FLOAT_EQ(r.lens.fieldOfView, c.fov == kKeep ? 75 : c.fov);
    EXPECT_FLOAT_EQ(r.cam.mRotationSpeed, c.speed == kKeep ? 5 : c.speed);
  }
}

TEST(CameraViews, FieldOfViewAndSensitivityTakeTheirArgument) {
  Rig r;
  call(r.cam, "scopeFOV", 25.0);
  EXPECT_FLOAT_EQ(r.lens.fieldOfView, 25);
  // Called without an argument, it goes to a fixed 60 rather than back to an earlier value.
  call(r.cam, "NFOV");
  EXPECT_FLOAT_EQ(r.lens.fieldOfView, 60);

  // The slider may sit on another camera component: the speed goes to the main camera's.
  auto& other = r.object("Spare").addComponent<ThirdPersonCamera>();
  other.Maincamera = &r.lens;
  call(other, "sensitivityFOV", 2.5);
  EXPECT_FLOAT_EQ(r.cam.mRotationSpeed, 2.5f);
  // The component that was called keeps its own speed of 5.
  EXPECT_FLOAT_EQ(other.mRotationSpeed, 5);
}

TEST(CameraButtons, ScopeOnAndCam1SwapTheButtonsAndTheOverlay) {
  Rig r;
  SceneObject& on = r.objectAt("UI/ScopeOn");
  SceneObject& off = r.objectAt("UI/ScopeOff");
  SceneObject& overlay = r.objectAt("UI/ScopeOverlay");
  r.cam.scopbton = &on;
  r.cam.scopbtoff = &off;
  r.cam.a = &overlay;
  r.cam.scopeon();
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  EXPECT_TRUE(overlay.activeSelf());
  r.cam.cam1();
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_FLOAT_EQ(r.cam.mRotationSpeed, 5);  // no slider: the speed stays
}

TEST(CameraButtons, PanelsAndThePlaneExitShowAndHideTheirObjects) {
  Rig r;
  SceneObject& panel = r.objectAt("UI/Settings");
  // settings flips the panel and the flag together, so the panel starts hidden to agree with the
  // flag's false.
  panel.setActive(false);
  r.cam.imagee = &panel;
  r.cam.settings();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(r.cam.setting);
  r.cam.settings();  // twice gives the first state back
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(r.cam.setting);

  SceneObject& map = r.objectAt("MapCamera");
  r.cam.mapcaman = &map;
  // Whatever the names suggest, what is checked here is that sixtyfps hides the map camera object
  // and thirtyfps shows it.
  r.cam.sixtyfps();
  EXPECT_FALSE(map.activeSelf());
  r.cam.thirtyfps();
  EXPECT_TRUE(map.activeSelf());

  SceneObject& plane = r.objectAt("PlaneTrigger");
  SceneObject& detach = r.objectAt("UI/Detach");
  SceneObject& parachute = r.objectAt("UI/Plcc");
  SceneObject& joystick = r.objectAt("UI/Joystick");
  // planep switches the joystick on and the other three objects off, so the joystick must start
  // hidden for the change to show.
  joystick.setActive(false);
  r.cam.planetrig = &plane;
  r.cam.detachbtn = &detach;
  r.cam.Plccbtn = &parachute;
  r.cam.joystickbtn = &joystick;
  auto& movement = r.remy.addComponent<isledrop::PlayerMovement>();
  // planep reaches the PlayerMovement through this object and sets its free camera flag and both
  // speeds.
  r.cam.playe = &r.remy;
  r.cam.planep();
  EXPECT_TRUE(movement.freecam);
  EXPECT_FLOAT_EQ(movement.mWalkSpeed, 18);
  EXPECT_FLOAT_EQ(movement.mRunSpeed, 20);
  EXPECT_FALSE(plane.activeSelf());
  EXPECT_FALSE(detach.activeSelf());
  EXPECT_FALSE(parachute.activeSelf());
  EXPECT_TRUE(joystick.activeSelf());
}

TEST(CameraButtons, EveryOperationOnACameraWithoutReferencesLeavesItsStepsUndone) {
  Rig r;
  auto& bare = r.object("Bare").addComponent<ThirdPersonCamera>();
  // The names come from the type itself, so an operation added later is tried here too without a
  // change to the test.
  for (Name op : bare.type().opNames()) {
    SCOPED_TRACE(op.str());
    const OpInfo* info = bare.type().op(op);
    // Operations that take a number get 45, the others an empty argument.
    info->call(bare, info->arg == ArgKind::Number ? Arg(45.0) : Arg());
  }
  // The bare component has no lens, so the 45 passed to scopeFOV must not reach the rig's camera.
  // The frame after it runs with the bare component still in the scene.
  EXPECT_FLOAT_EQ(r.lens.fieldOfView, 60);
  r.frames(1);
}

TEST(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedForIt) {
  gametest::GameWorld w;
  SceneObject& hidden = w.object("Hidden");
  hidden.tag = "MainCamera";
  hidden.addComponent<Camera>();
  hidden.setActive(false);
  SceneObject& rig = w.object("Rig");
  rig.tag = "MainCamera";
  // The disabled camera comes before the right one on the same object, so the search has to look
  // past an object's first camera.
  rig.addComponent<Camera>().setEnabled(false);
  Camera& second = rig.addComponent<Camera>();
  w.object("Untagged").addComponent<Camera>();
  EXPECT_EQ(Camera::main(w.scene()), &second);
}

// The camera's entry refers to UI/Look, which comes later in the text, so references can point
// forward. A damping of 100 over a 0.1 s frame is more than a full step, which puts the camera
// right on its placement.
constexpr const char* kScene = R"(
objects:
  - name: remy
    position: [0, 0, 10]
  - name: Main Camera
    tag: MainCamera
    components:
      - {type: Camera, fieldOfView: 70}
      - type: ThirdPersonCamera
        Maincamera: {object: Main Camera, component: Camera}
        mThirdPersonCameraType: Follow_IndependentRotation
        mPlayer: {object: remy}
        mTouchField: {object: UI/Look, component: FixedTouchField}
        RIFTF: {object: UI/Look, component: FixedTouchField}
        mDamping: 100
  - name: UI
    children:
      - name: Look
        components: [{type: FixedTouchField, position: [0, 0], size: [960, 1080]}]
      - name: Zoom
        components:
          - type: Button
            onPress: [{object: Main Camera, component: ThirdPersonCamera, op: scopeFOV, arg: 20}]
)";

TEST(CameraScene, ASceneFileBuildsTheRigAndAButtonZoomsThroughIt) {
  // The loader finds components by their type names, so the game's types have to be registered
  // before the text is read.
  gametest::registerGameTypes();
  Runtime runtime;
  runtime.setScene(loadSceneText(runtime, kScene, "camera.yaml"));
  Scene& scene = *runtime.scene();
  auto* cam = scene.find("Main Camera")->getComponent<ThirdPersonCamera>();
  ASSERT_NE(cam->mTouchField.get(), nullptr);
  EXPECT_EQ(cam->mThirdPersonCameraType, isledrop::ThirdPersonCameraType::Follow_IndependentRotation);
  EXPECT_EQ(cam->mTouchField->size, Vec2(960, 1080));

  // The first frame only records where the finger went down; the drag is measured on the second.
  runtime.input().setTouches({{0, {100, 100}, {0, 0}, Touch::Phase::Began}});
  runtime.frame(0.1f);
  runtime.input().setTouches({{0, {100, 120}, {0, 0}, Touch::Phase::Moved}});
  runtime.frame(0.1f);  // 20 px up × 0.1 s × 5: ten degrees up
  EXPECT_FLOAT_EQ(cam->angleX, -10);
  expectNear(cam->transform().position(), Vec3(0, 0, 10) + cam->transform().rotation() * cam->mPositionOffset);

  // The press runs the onPress entry with its argument 20, replacing the 70 from the scene text.
  scene.findPath("UI/Zoom")->getComponent<Button>()->press();
  EXPECT_FLOAT_EQ(Camera::main(scene)->fieldOfView, 20);
}

}  // namespace
