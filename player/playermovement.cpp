/*
 * Moves a character from joystick input, gravity and a separate sprint button. Each frame
 * PlayerMovement turns, walks and writes the animator's parameters, then falls, then sets the
 * rigid body's drag; a step that returns false ends the frame there, so a missing joystick or
 * camera can hold back gravity too. Turning comes before walking because the walk follows the new
 * heading. The parachute methods change speeds, root motion and buttons between frames. The
 * `script` component adds its own forward motion through its controller while its flag is set.
 */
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
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // to measure the shorter way. Rounding can push the value just above 1, where acos would give
  // NaN, hence the cap.
  const float cosHalf = std::min(std::abs(glm::dot(from, to)), 1.0f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so the
  // result is doubled.
  const float degrees = glm::degrees(2 * std::acos(cosHalf));
  // A step that would reach or pass the target lands exactly on it. The zero test keeps the
  // division below from a zero divisor even if maxDegrees is negative.
  if (degrees <= maxDegrees || degrees == 0) return to;
  // With 90 degrees to go and 9 allowed, the fraction is 0.1.
  return glm::slerp(from, to, maxDegrees / degrees);
}

// The length is not restored, so a pitched direction gives a shorter horizontal step.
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
  // On false, neither gravity nor drag is applied this frame.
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

  // Short-circuits: when the turn fails for want of a camera, the moving flags keep their last
  // values.
  if (mFollowCameraForward) {
    if (!turnTowardCamera(h, v) || !flagMoving(h, v)) return false;
  } else {
    // An input of 0.5 at a rotation speed of 90 turns 45 degrees in a second.
    t.rotate(engine::kUp, h * mRotationSpeed * dt);
  }

  // Checked after the turn, so a character without a controller still rotates.
  engine::CharacterController* body = mCharacterController.get();
  if (!body) return false;
  // Along the pitched forward first, then again levelled below: forward input covers twice
  // the ground that sideways input does.
  walk(*body, t.forward() * v * s * dt);
  const Vec3 ahead = glm::normalize(t.forward()), side = glm::normalize(t.right());

  engine::Animator* a = mAnimator.get();
  // True, not false: a missing animator must not stop the fall.
  if (!a) return true;
  if (mFollowCameraForward) {
    // The two parts are added without limiting the sum. On level ground, v = 1 and h = 1 make this
    // move about 1.41 times as long as either alone.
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
  // With the threshold at 0.1 an idle stick gives 0 and does not turn. The backward and leftward
  // limits stay at -0.1 whatever jakichu is.
  const bool turns = h >= jakichu || v < -0.1f || v >= jakichu || (h < -0.1f && hoyeja == 0);
  if (!turns) return true;
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return false;
  // Only the camera's yaw is used, so looking up or down does not tip the character.
  const Quat heading = engine::quatFromEuler({0, camera->transform().eulerAngles().y, 0});
  // The limit is per frame: a rate of 180 over 0.02 s allows 3.6 degrees.
  transform().setRotation(rotateTowards(transform().rotation(), heading, mTurnRate * time().deltaTime()));
  return true;
}

// Any backward (and, unless hoyeja, leftward) input counts; forward and rightward need 0.1.
bool PlayerMovement::flagMoving(float h, float v) {
  const bool moving = h >= 0.1f || v < 0 || v >= 0.1f || (h < 0 && hoyeja == 0);
  Firing* fireLogic = engine::componentOn<Firing>(animhik);
  // Tested before either flag is written, so Firing's copy and animhikk change together or not at
  // all.
  if (!fireLogic) return false;
  fireLogic->animhik = moving;
  animhikk = moving;
  return true;
}

// No terminal speed: the fall quickens until the controller stands on something.
bool PlayerMovement::fall() {
  const float dt = time().deltaTime();
  // Speed is updated before the move: with gravity 10 and frames of 0.02 s, the first frame
  // reaches -0.2 and drops 0.004.
  mVelocity.y -= mGravity * dt;
  engine::CharacterController* body = mCharacterController.get();
  if (!body) return false;
  body->move(mVelocity * dt);
  // isGrounded is asked after the move so that it reflects this frame's contact. Without the
  // reset, speed would build up while standing and the next ledge would start with a plunge.
  // Upward velocity is left alone.
  if (body->isGrounded() && mVelocity.y < 0) mVelocity.y = 0;
  return true;
}

void PlayerMovement::dragBody() {
  const engine::CharacterController* c = mCharacterController.get();
  // Written every frame, so a new value of gra takes hold without a separate call; the parachute
  // methods call this too, to apply it at once.
  if (engine::Rigidbody* body = c ? engine::controllerBody(*c) : nullptr) body->drag = static_cast<float>(gra);
}

void PlayerMovement::setRootMotion(bool on) {
  // Uses `animator`, a separate reference from the mAnimator that receives PosX and PosZ; the two
  // need not be the same component.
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
  // Root motion goes off so that the hanging animation does not move the character; the controller
  // does that.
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
  // With the flag down, the next update stops asking for "runfr", which would otherwise replace
  // "save" again.
  sprinting = false;
  playOn(man, "save");
}

// Asked every frame: the animator keeps a state that is already playing.
void script::sprint() {
  playOn(man, "runfr");
  // Moves along the object's own forward, pitch included, on top of other moves made on the same
  // controller. A sprintspeed of 5 over 0.02 s gives 0.1.
  if (engine::CharacterController* body = cc.get())
    body->move(transform().forward() * sprintspeed * time().deltaTime());
}

void registerPlayerMovementTypes(engine::TypeRegistry& registry) {
  // The operations are the presets and input handlers; the per-frame steps such as Move and fall
  // are left out, since they rely on update's order.
  registry.add<PlayerMovement>("PlayerMovement")
      .field("mJoystick", &PlayerMovement::mJoystick, "gives the horizontal and vertical input, each in -1..1")
      .field("mCharacterController", &PlayerMovement::mCharacterController,
             "its own, taken at start: the body that moves")
      .field("mAnimator", &PlayerMovement::mAnimator,
             "without one, only the first (pitched) walking move is made and no parameter is written")
      .field("mWalkSpeed", &PlayerMovement::mWalkSpeed, "metres per second; kept by the presets, motion uses mRunSpeed")
      .field("mRunSpeed", &PlayerMovement::mRunSpeed, "metres per second: the speed motion uses")
      .field("mRotationSpeed", &PlayerMovement::mRotationSpeed, "degrees per second per unit of input, tank mode")
      .field("mGravity", &PlayerMovement::mGravity, "metres per second squared, downward")
      .field("prone", &PlayerMovement::prone, "not read by the movement")
      .field("crouch", &PlayerMovement::crouch, "not read by the movement")
      .field("paratrig", &PlayerMovement::paratrig, "the parachute trigger, switched off by hoyegel")
      .field("paradebtn", &PlayerMovement::paradebtn, "the parachute-deploy button, switched off by hoyegel")
      .field("parasprbtn", &PlayerMovement::parasprbtn, "the button hoyegel switches on")
      .field("mFollowCameraForward", &PlayerMovement::mFollowCameraForward,
             "on: turn toward the camera's heading and strafe; off: sideways input turns (tank mode)")
      .field("mTurnRate", &PlayerMovement::mTurnRate, "degrees per second toward the camera's heading")
      .field("mVelocity", &PlayerMovement::mVelocity, "gravity's, metres per second; only y changes")
      .field("jakichu", &PlayerMovement::jakichu, "turning threshold: 0.1 while the free look is held")
      .field("freecam", &PlayerMovement::freecam, "the free look is held")
      .field("player", &PlayerMovement::player, "the model that plays \"jhang\" in hoyegel")
      .field("jumpcon", &PlayerMovement::jumpcon, "not read by the movement")
      .field("hoyeja", &PlayerMovement::hoyeja, "not zero: leftward input alone neither turns nor moves")
      .field("applygravity", &PlayerMovement::applygravity, "not read by the movement")
      .field("gra", &PlayerMovement::gra, "drag of the character's rigid body")
      .field("animator", &PlayerMovement::animator, "its root motion follows the parachute states")
      .field("animhik", &PlayerMovement::animhik, "carries the fire logic that reads the moving flag")
      .field("animhikk", &PlayerMovement::animhikk, "moving, in camera-relative mode")
      .op("crouchspeed", &PlayerMovement::crouchspeed)
      .op("pronespeed", &PlayerMovement::pronespeed)
      .op("normalspeed", &PlayerMovement::normalspeed)
      .op("divespeed", &PlayerMovement::divespeed)
      .op("paraspeed", &PlayerMovement::paraspeed)
      .op("hokenere", &PlayerMovement::hokenere)
      .op("hoyegele", &PlayerMovement::hoyegele)
      .op("hoyegel", &PlayerMovement::hoyegel)
      .op("rotate", &PlayerMovement::rotate)
      .op("PointerDown", &PlayerMovement::PointerDown)
      .op("PointerUp", &PlayerMovement::PointerUp);
  // Calling the registered sprint once moves one frame's distance; continuous motion comes from
  // update while sprinting is set.
  registry.add<script>("script")
      .field("sprinting", &script::sprinting, "the sprint button is held")
      .field("man", &script::man, "the model that plays \"runfr\" and \"save\"")
      .field("sprintspeed", &script::sprintspeed, "metres per second")
      .field("btn", &script::btn, "made active every frame while sprinting")
      .field("cc", &script::cc, "its own, taken at start: the body that moves")
      .op("PointerDown", &script::PointerDown)
      .op("PointerUp", &script::PointerUp)
      .op("sprint", &script::sprint);
}

}  // namespace isledrop
