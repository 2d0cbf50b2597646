#include "player/playermovement.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/controller_body.h"
#include "platform/ui/widgets.h"
#include "weapons/firing.h"

namespace isledrop {

using engine::setActive;

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

const engine::Name kPosX("PosX");
const engine::Name kPosZ("PosZ");

// `from` turned toward `to` by at most `maxDegrees`, along the shorter way.
Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float cosHalf = std::min(std::abs(glm::dot(from, to)), 1.0f);
  const float degrees = glm::degrees(2 * std::acos(cosHalf));
  if (degrees <= maxDegrees || degrees == 0) return to;
  return glm::slerp(from, to, maxDegrees / degrees);
}

Vec3 level(Vec3 v) { return {v.x, 0, v.z}; }

// A zero move is no move: made anyway, it would drop the controller's ground contact.
void walk(engine::CharacterController& body, Vec3 motion) {
  if (motion != Vec3(0)) body.move(motion);
}

void playOn(const engine::Ref<SceneObject>& model, std::string state) {
  if (engine::Animator* a = engine::componentOn<engine::Animator>(model)) a->play(std::move(state));
}

}  // namespace

void PlayerMovement::start() { mCharacterController = getComponent<engine::CharacterController>(); }

void PlayerMovement::update() {
  if (!Move()) return;
  // A press of the free look raises the threshold from the next frame on.
  if (freecam) jakichu = 0.1f;
  if (!fall()) return;
  dragBody();
}

bool PlayerMovement::Move() {
  const engine::Joystick* stick = mJoystick.get();
  if (!stick) return false;
  const float h = stick->horizontal, v = stick->vertical, s = mRunSpeed;
  const float dt = time().deltaTime();
  engine::Transform& t = transform();

  if (mFollowCameraForward) {
    if (!turnTowardCamera(h, v) || !flagMoving(h, v)) return false;
  } else {
    t.rotate(engine::kUp, h * mRotationSpeed * dt);
  }

  engine::CharacterController* body = mCharacterController.get();
  if (!body) return false;
  // Along the pitched forward first, then again levelled below: forward input covers twice
  // the ground that sideways input does.
  walk(*body, t.forward() * v * s * dt);
  const Vec3 ahead = glm::normalize(t.forward()), side = glm::normalize(t.right());

  engine::Animator* a = mAnimator.get();
  if (!a) return true;
  if (mFollowCameraForward) {
    walk(*body, level(ahead) * v * s * dt + level(side) * h * s * dt);
    // h × s / mRunSpeed is h itself (and no NaN when the speed is 0).
    a->setFloat(kPosX, h);
  } else {
    walk(*body, level(ahead) * v * s * dt);
    a->setFloat(kPosX, 0);
  }
  a->setFloat(kPosZ, v);
  return true;
}

// An idle stick passes the threshold of 0, so without the free look the character keeps
// swinging round to the camera's heading.
bool PlayerMovement::turnTowardCamera(float h, float v) {
  const bool turns = h >= jakichu || v < -0.1f || v >= jakichu || (h < -0.1f && hoyeja == 0);
  if (!turns) return true;
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return false;
  const Quat heading = engine::quatFromEuler({0, camera->transform().eulerAngles().y, 0});
  transform().setRotation(rotateTowards(transform().rotation(), heading, mTurnRate * time().deltaTime()));
  return true;
}

// Any backward (and, unless hoyeja, leftward) input counts; forward and rightward need 0.1.
bool PlayerMovement::flagMoving(float h, float v) {
  const bool moving = h >= 0.1f || v < 0 || v >= 0.1f || (h < 0 && hoyeja == 0);
  Firing* fireLogic = engine::componentOn<Firing>(animhik);
  if (!fireLogic) return false;
  fireLogic->animhik = moving;
  animhikk = moving;
  return true;
}

// No terminal speed: the fall quickens until the controller stands on something.
bool PlayerMovement::fall() {
  const float dt = time().deltaTime();
  mVelocity.y -= mGravity * dt;
  engine::CharacterController* body = mCharacterController.get();
  if (!body) return false;
  body->move(mVelocity * dt);
  if (body->isGrounded() && mVelocity.y < 0) mVelocity.y = 0;
  return true;
}

void PlayerMovement::dragBody() {
  const engine::CharacterController* c = mCharacterController.get();
  if (engine::Rigidbody* body = c ? engine::controllerBody(*c) : nullptr) body->drag = static_cast<float>(gra);
}

void PlayerMovement::setRootMotion(bool on) {
  if (engine::Animator* a = animator.get()) a->applyRootMotion = on;
}

// ---- the parachute and landing switches ----

void PlayerMovement::paraspeed() {
  setSpeeds(10, 12);
  dragBody();
  setRootMotion(false);
}

void PlayerMovement::hokenere() {
  dragBody();
  setRootMotion(false);
  mWalkSpeed = 10;
}

void PlayerMovement::hoyegele() { setRootMotion(true); }

void PlayerMovement::hoyegel() {
  setRootMotion(false);
  playOn(player, "jhang");
  setActive(paratrig, false);
  setActive(paradebtn, false);
  setActive(parasprbtn, true);
}

// ---- the sprint button ----

void script::start() { cc = getComponent<engine::CharacterController>(); }

void script::update() {
  if (!sprinting) return;
  sprint();
  setActive(btn, true);
}

void script::PointerUp() {
  sprinting = false;
  playOn(man, "save");
}

// Asked every frame: the animator keeps a state that is already playing.
void script::sprint() {
  playOn(man, "runfr");
  if (engine::CharacterController* body = cc.get())
    body->move(transform().forward() * sprintspeed * time().deltaTime());
}

}  // namespace isledrop
