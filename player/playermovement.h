#pragma once
// The player character's walking: the joystick turns and walks "remy", gravity pulls it, the
// animation controller hears the input, and the fire logic hears whether it moves. The speed
// presets and state switches are called by the stance, roll, parachute, rocket and camera
// components. `script` is the sprint button.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class CharacterController;
class Joystick;
}  // namespace engine

namespace isledrop {

class PlayerMovement : public engine::Component {
 public:
  engine::Ref<engine::Joystick> mJoystick;
  engine::Ref<engine::CharacterController> mCharacterController;
  // Without one, only the first (pitched) walking move is made and no parameter is written.
  engine::Ref<engine::Animator> mAnimator;
  float mWalkSpeed = 1.5f;  // kept by the presets; motion uses mRunSpeed
  float mRunSpeed = 3;
  float mRotationSpeed = 50;  // degrees per second per unit of input, tank mode
  float mGravity = 2;
  bool prone = false;
  bool crouch = false;
  engine::Ref<engine::SceneObject> paratrig;
  engine::Ref<engine::SceneObject> paradebtn;
  engine::Ref<engine::SceneObject> parasprbtn;
  // On: turn toward the camera's heading and strafe. Off: sideways input turns (tank mode).
  bool mFollowCameraForward = false;
  float mTurnRate = 200;            // degrees per second toward the camera's heading
  engine::Vec3 mVelocity{0, 0, 0};  // gravity's; only y changes
  float jakichu = 0;                // turning threshold: 0.1 while the free look is held
  bool freecam = false;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> jumpcon;
  float hoyeja = 0;  // not zero: leftward input alone neither turns nor moves
  bool applygravity = false;
  int gra = 0;                               // drag of the character's rigid body
  engine::Ref<engine::Animator> animator;    // its root motion follows the parachute states
  engine::Ref<engine::SceneObject> animhik;  // carries the fire logic that reads the moving flag
  bool animhikk = false;                     // moving, in camera-relative mode

  // One frame of turning and walking; false when a missing reference ended the frame's step.
  bool Move();

  void crouchspeed() { setSpeeds(2, 2); }
  void pronespeed() { setSpeeds(1, 1); }
  void normalspeed() { setSpeeds(4, 5); }
  void divespeed() { setSpeeds(18, 20); }
  void paraspeed();
  void hokenere();
  void hoyegele();
  void hoyegel();
  void rotate() {}
  void PointerDown() { freecam = true; }
  void PointerUp() {
    freecam = false;
    jakichu = 0;
  }

  void start() override;
  void update() override;

 private:
  void setSpeeds(float walk, float run) {
    mWalkSpeed = walk;
    mRunSpeed = run;
  }
  // These three return false where a missing reference ends the frame's step.
  bool turnTowardCamera(float h, float v);
  bool flagMoving(float h, float v);
  bool fall();
  void dragBody();
  void setRootMotion(bool on);
};

// The sprint button: while held, the character runs straight ahead at the sprint speed.
class script : public engine::Component {
 public:
  bool sprinting = false;
  engine::Ref<engine::SceneObject> man;  // the model that plays "runfr" and "save"
  float sprintspeed = 12.5f;
  engine::Ref<engine::SceneObject> btn;  // shown while sprinting
  engine::Ref<engine::CharacterController> cc;

  void PointerDown() { sprinting = true; }
  void PointerUp();
  void sprint();

  void start() override;
  void update() override;
};

}  // namespace isledrop
