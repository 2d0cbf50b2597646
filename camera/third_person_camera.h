#pragma once
// The match's main camera: late in each frame it follows the player character in one of five
// modes, and its operations switch the view (offset, field of view, turning speed, the touch
// field that turns it) for stances, the plane exit and the scopes.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
}

namespace isledrop {

class FixedTouchField;

enum class ThirdPersonCameraType : int32_t {
  Track = 0,                       // stays in place and looks at the player
  Follow = 1,                      // follows at a fixed world angle
  Follow_TrackRotation = 2,        // follows and turns with the player
  Follow_IndependentRotation = 3,  // follows; yaw and pitch come from the touch field
  TopDown = 4,                     // hovers above, looking straight down
};

class ThirdPersonCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> scope;  // not read by the camera
  // the camera whose field of view is set; the ThirdPersonCamera on its object gets the sensitivity
  engine::Ref<engine::Camera> Maincamera;
  engine::Ref<engine::SceneObject> detachbtn;    // a plane-phase button, hidden by planep
  engine::Ref<engine::SceneObject> Plccbtn;      // a plane-phase button, hidden by planep
  engine::Ref<engine::SceneObject> joystickbtn;  // the walking joystick, shown by planep
  engine::Ref<FixedTouchField> FB1;              // the touch field Fireghura1 selects
  engine::Ref<FixedTouchField> FB2;              // the touch field Fireghura2 selects
  engine::Ref<FixedTouchField> EB;               // the touch field EYEBTNTF selects
  engine::Ref<FixedTouchField> RIFTF;            // the ordinary look area, selected by normaltouchfield
  engine::Ref<engine::SceneObject> a;            // the scope overlay, shown while the scope is on
  engine::Ref<engine::SceneObject> b;            // carries scopesandironsigh
  engine::Ref<engine::SceneObject> mapcaman;     // shown by thirtyfps, hidden by sixtyfps
  engine::Ref<engine::SceneObject> imagee;       // the settings panel
  engine::Ref<FixedTouchField> mTouchField;      // drives Follow_IndependentRotation
  // the mode, Track unless the scene says otherwise; no operation changes it
  ThirdPersonCameraType mThirdPersonCameraType = ThirdPersonCameraType::Track;
  engine::Ref<engine::SceneObject> mPlayer;  // what the camera follows; without it no mode moves
  // metres along the camera's own right, up and forward axes; negative z is behind the player
  engine::Vec3 mPositionOffset{0, 2, -2.5f};
  engine::Vec3 mAngleOffset{0, 0, 0};  // Euler degrees: Follow's fixed angle, else added after the mode's turn
  // interpolation factor per second; in Follow also the largest turn in degrees per second
  float mDamping = 1;
  float mMinPitch = -30;                           // degrees, the lowest pitch of Follow_IndependentRotation
  float mMaxPitch = 30;                            // degrees, the highest pitch of Follow_IndependentRotation
  float mRotationSpeed = 5;                        // degrees of turn per pixel of drag, times the frame time
  float angleX = 0;                                // pitch carried between frames in Follow_IndependentRotation
  engine::Ref<engine::SceneObject> playe;          // carries PlayerMovement
  engine::Ref<engine::SceneObject> planetrig;      // a plane-phase object, hidden by planep
  engine::Ref<engine::SceneObject> parabtndeploy;  // not read by the camera
  engine::Ref<engine::SceneObject> scopebtn;       // not read by the camera
  engine::Ref<engine::SceneObject> slider;         // carries the sensitivity Slider
  engine::Ref<engine::SceneObject> scopslider;     // not read by the camera
  bool setting = false;                            // the settings panel is open
  engine::Ref<engine::SceneObject> scopbton;       // the scope-on button: shown by cam1, hidden by scopeon
  engine::Ref<engine::SceneObject> scopbtoff;      // the scope-off button: shown by scopeon, hidden by cam1

  void lateUpdate() override;

  // ---- field of view, turning speed, touch field ----
  void scopeFOV(float fov);
  void sensitivityFOV(float speed);
  void NFOV();
  void normaltouchfield() { mTouchField = RIFTF; }
  void Fireghura1() { mTouchField = FB1; }
  void Fireghura2() { mTouchField = FB2; }
  void EYEBTNTF() { mTouchField = EB; }

  // ---- scope views, held every frame while the scope is on ----
  void camnor() { scopeView(60); }
  void cam() { scopeView(50); }
  void camcl() { scopeView(40); }
  void cam2() { scopeView(35); }
  void cam3() { scopeView(30); }
  void cam4() { scopeView(10); }

  // ---- stance and phase views ----
  void pkc() { mPositionOffset = {0.4f, 1.8f, -1.5f}; }
  void jumpp() { mPositionOffset = {0.3f, 2, -1}; }
  void crouchp() { mPositionOffset = {0.4f, 1, -0.5f}; }
  void pronep() { mPositionOffset = {0, 1, -1.5f}; }
  void normalp() { mPositionOffset = {0.5f, 2, -3.5f}; }
  // The far view after the plane exit, with the ground controls and free walking.
  void planep();

  // ---- scope buttons, settings panel, frame-rate choice ----
  void cam1();
  void scopeon();
  void settings();
  void thirtyfps();
  void sixtyfps();

 private:
  void track(const engine::SceneObject& player);
  void follow(const engine::SceneObject& player, float dt);
  void followTrackRotation(const engine::SceneObject& player, float dt);
  void followIndependentRotation(const engine::SceneObject& player, float dt);
  void topDown(const engine::SceneObject& player, float dt);
  // Moves towards the offset point behind the player along the rotation just set.
  void placeBehind(const engine::SceneObject& player, float dt);
  float smoothing(float dt) const;

  void scopeView(float fov);
  void setFov(float fov);
  void setScopeOn(bool on);
};

void registerThirdPersonCameraTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ThirdPersonCameraType>();
