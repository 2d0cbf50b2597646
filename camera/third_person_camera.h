#pragma once
// The match's main camera: late in each frame it follows the player character in one of five
// modes, and its operations switch the view (offset, field of view, turning speed, the touch
// field that turns it) for stances, the plane exit and the scopes.
#include "camera/fixed_touch_field.h"
#include "platform/core/component.h"

namespace engine {
class Camera;
}

namespace isledrop {

enum class ThirdPersonCameraType : int32_t {
  Track = 0,                       // stays in place and looks at the player
  Follow = 1,                      // follows at a fixed world angle
  Follow_TrackRotation = 2,        // follows and turns with the player
  Follow_IndependentRotation = 3,  // follows; yaw and pitch come from the touch field
  TopDown = 4,                     // hovers above, looking straight down
};

class ThirdPersonCamera : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> scope;
  engine::Ref<engine::Camera> Maincamera;
  engine::Ref<engine::SceneObject> detachbtn;
  engine::Ref<engine::SceneObject> Plccbtn;
  engine::Ref<engine::SceneObject> joystickbtn;
  engine::Ref<FixedTouchField> FB1;
  engine::Ref<FixedTouchField> FB2;
  engine::Ref<FixedTouchField> EB;
  engine::Ref<FixedTouchField> RIFTF;
  engine::Ref<engine::SceneObject> a;  // scope overlay
  engine::Ref<engine::SceneObject> b;  // carries scopesandironsigh
  engine::Ref<engine::SceneObject> mapcaman;
  engine::Ref<engine::SceneObject> imagee;   // settings panel
  engine::Ref<FixedTouchField> mTouchField;  // drives Follow_IndependentRotation
  ThirdPersonCameraType mThirdPersonCameraType = ThirdPersonCameraType::Track;
  engine::Ref<engine::SceneObject> mPlayer;
  // Along the camera's own right, up and forward axes; negative z is behind the player.
  engine::Vec3 mPositionOffset{0, 2, -2.5f};
  engine::Vec3 mAngleOffset{0, 0, 0};  // Euler degrees
  // Interpolation factor per second; in Follow also the largest turn in degrees per second.
  float mDamping = 1;
  float mMinPitch = -30;
  float mMaxPitch = 30;
  float mRotationSpeed = 5;
  float angleX = 0;                        // pitch carried between frames in Follow_IndependentRotation
  engine::Ref<engine::SceneObject> playe;  // carries PlayerMovement
  engine::Ref<engine::SceneObject> planetrig;
  engine::Ref<engine::SceneObject> parabtndeploy;
  engine::Ref<engine::SceneObject> scopebtn;
  engine::Ref<engine::SceneObject> slider;  // carries the sensitivity Slider
  engine::Ref<engine::SceneObject> scopslider;
  bool setting = false;  // the settings panel is open
  engine::Ref<engine::SceneObject> scopbton;
  engine::Ref<engine::SceneObject> scopbtoff;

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

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ThirdPersonCameraType>();
