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
  engine::Ref<engine::Joystick> mJoystick;  // gives the horizontal and vertical input, each in -1..1
  engine::Ref<engine::CharacterController> mCharacterController;  // its own, taken at start: the body that moves
  // without one, only the first (pitched) walking move is made and no parameter is written
  engine::Ref<engine::Animator> mAnimator;
  float mWalkSpeed = 1.5f;                      // metres per second; kept by the presets, motion uses mRunSpeed
  float mRunSpeed = 3;                          // metres per second: the speed motion uses
  float mRotationSpeed = 50;                    // degrees per second per unit of input, tank mode
  float mGravity = 2;                           // metres per second squared, downward
  bool prone = false;                           // not read by the movement
  bool crouch = false;                          // not read by the movement
  engine::Ref<engine::SceneObject> paratrig;    // the parachute trigger, switched off by hoyegel
  engine::Ref<engine::SceneObject> paradebtn;   // the parachute-deploy button, switched off by hoyegel
  engine::Ref<engine::SceneObject> parasprbtn;  // the button hoyegel switches on
  // on: turn toward the camera's heading and strafe; off: sideways input turns (tank mode)
  bool mFollowCameraForward = false;
  float mTurnRate = 200;                     // degrees per second toward the camera's heading
  engine::Vec3 mVelocity{0, 0, 0};           // gravity's, metres per second; only y changes
  float jakichu = 0;                         // turning threshold: 0.1 while the free look is held
  bool freecam = false;                      // the free look is held
  engine::Ref<engine::SceneObject> player;   // the model that plays "jhang" in hoyegel
  engine::Ref<engine::SceneObject> jumpcon;  // not read by the movement
  float hoyeja = 0;                          // not zero: leftward input alone neither turns nor moves
  bool applygravity = false;                 // not read by the movement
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
  bool sprinting = false;                       // the sprint button is held
  engine::Ref<engine::SceneObject> man;         // the model that plays "runfr" and "save"
  float sprintspeed = 12.5f;                    // metres per second
  engine::Ref<engine::SceneObject> btn;         // made active every frame while sprinting
  engine::Ref<engine::CharacterController> cc;  // its own, taken at start: the body that moves

  void PointerDown() { sprinting = true; }
  void PointerUp();
  void sprint();

  void start() override;
  void update() override;
};

void registerPlayerMovementTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
