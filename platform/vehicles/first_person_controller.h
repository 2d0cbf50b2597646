#pragma once
// The first-person controller of the survival player: it walks its object's character
// controller with the movement axes, turns with the look axes, and takes from the held
// weapon an aiming flag and a recoil kick for the look.
#include "platform/core/component.h"

namespace engine {

class CharacterController;

// How the look turns: the body about its up axis, the head about its right axis.
struct MouseLook {
  float xSensitivity = 2;  // degrees of yaw per unit of "Mouse X"
  float ySensitivity = 2;  // degrees of pitch per unit of "Mouse Y"
  float minimumPitch = -90;  // degrees; negative looks up
  float maximumPitch = 90;   // degrees
  // Set by the weapon at each shot: the view climbs at `recoil` degrees per second while the
  // value falls linearly by `recoilRecovery` per second, and stops at zero.
  float recoil = 0;           // degrees per second the view climbs now
  float recoilRecovery = 10;  // how fast recoil falls, per second
};

class FirstPersonController : public Component {
 public:
  bool isAiming = false;  // written by the held weapon; aiming never runs
  float walkSpeed = 5;    // metres per second
  float runSpeed = 10;    // metres per second, with the run key held
  float gravityMultiplier = 2;  // times the scene's gravity while falling
  MouseLook mouseLook;          // how the look turns
  Ref<SceneObject> head;  // pitches with the look (the camera holder); without one only the body turns

  // The last move touched ground; false without a character controller.
  bool isGrounded() const;
  // Moving with the run key ("LeftShift") held and not aiming.
  bool isRunning() const { return running_; }

  void start() override;
  void update() override;

 private:
  void look(float dt);
  void move(float dt);

  Ref<CharacterController> body_;
  float pitch_ = 0;      // degrees; negative looks up
  float fallSpeed_ = 0;  // metres per second, downward negative
  bool running_ = false;
};

void registerFirstPersonControllerTypes(TypeRegistry& registry);

}  // namespace engine
