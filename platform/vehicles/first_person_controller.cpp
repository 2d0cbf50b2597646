/*
 * Moves a character controller in first person from the input axes. Each frame the look is applied
 * first, yaw to the body and pitch to the head, and the walk then follows the new heading. Pitch,
 * fall speed and the running flag carry over between frames; the weapon's recoil is worn down here
 * as it lifts the view.
 */
#include "platform/vehicles/first_person_controller.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace engine {

namespace {

const Name kHorizontal("Horizontal");
const Name kVertical("Vertical");
const Name kMouseX("Mouse X");
const Name kMouseY("Mouse Y");
const Name kRun("LeftShift");

// Keeps a grounded capsule pressed to slopes and steps as it walks down them.
constexpr float kStickToGround = 2;

}  // namespace

bool FirstPersonController::isGrounded() const {
  const CharacterController* cc = body_.get();
  return cc && cc->isGrounded();
}

void FirstPersonController::start() { body_ = getComponent<CharacterController>(); }

void FirstPersonController::update() {
  const float dt = time().deltaTime();
  // Turning comes first because move() takes its directions from the body's rotation.
  look(dt);
  move(dt);
}

void FirstPersonController::look(float dt) {
  transform().rotate(kUp, input().getAxis(kMouseX) * mouseLook.xSensitivity);
  // Subtracting makes a positive mouse axis look up. Recoil is a rate, so it is scaled by the
  // frame time; the mouse axis is not.
  pitch_ -= input().getAxis(kMouseY) * mouseLook.ySensitivity + mouseLook.recoil * dt;
  // Clamping the stored angle keeps movement past the limit from piling up and having to be
  // undone.
  pitch_ = std::clamp(pitch_, mouseLook.minimumPitch, mouseLook.maximumPitch);
  // A recoil of 5 with a recovery of 10 dies out in half a second, after a climb of about 1.25
  // degrees.
  mouseLook.recoil = std::max(0.0f, mouseLook.recoil - mouseLook.recoilRecovery * dt);
  // Replaces the head's whole local rotation, so any yaw or roll set on it is lost.
  if (SceneObject* h = head.get()) h->transform().localRotation = quatFromEuler({pitch_, 0, 0});
}

void FirstPersonController::move(float dt) {
  CharacterController* cc = body_.get();
  Vec2 axes(input().getAxis(kHorizontal), input().getAxis(kVertical));
  // Shorter vectors keep their length, so a partly pushed axis walks slower, and a zero vector is
  // not normalized.
  if (glm::dot(axes, axes) > 1) axes = glm::normalize(axes);  // diagonals are no faster
  const bool moving = axes != Vec2(0, 0);
  // Set before the body check, so isRunning() follows the keys even without a character
  // controller.
  running_ = moving && input().getKey(kRun) && !isAiming;
  if (!cc) return;
  // The body only ever turns about its up axis, so its right and forward stay level.
  const Vec3 planar =
      (transform().right() * axes.x + transform().forward() * axes.y) * (running_ ? runSpeed : walkSpeed);
  // Ground contact from the previous move discards the speed gathered in a fall. In the air,
  // gravity of -9.81 doubled by the multiplier adds about -1.96 m/s over 0.1 s.
  fallSpeed_ = cc->isGrounded() ? -kStickToGround : fallSpeed_ + scene().settings.gravity.y * gravityMultiplier * dt;
  cc->move((planar + Vec3(0, fallSpeed_, 0)) * dt);
}

void registerFirstPersonControllerTypes(TypeRegistry& registry) {
  registry.record<MouseLook>("MouseLook")
      .field("xSensitivity", &MouseLook::xSensitivity, "degrees of yaw per unit of \"Mouse X\"")
      .field("ySensitivity", &MouseLook::ySensitivity, "degrees of pitch per unit of \"Mouse Y\"")
      .field("minimumPitch", &MouseLook::minimumPitch, "degrees; negative looks up")
      .field("maximumPitch", &MouseLook::maximumPitch, "degrees")
      .field("recoil", &MouseLook::recoil, "degrees per second the view climbs now")
      .field("recoilRecovery", &MouseLook::recoilRecovery, "how fast recoil falls, per second");
  registry.add<FirstPersonController>("FirstPersonController")
      .field("isAiming", &FirstPersonController::isAiming, "written by the held weapon; aiming never runs")
      .field("walkSpeed", &FirstPersonController::walkSpeed, "metres per second")
      .field("runSpeed", &FirstPersonController::runSpeed, "metres per second, with the run key held")
      .field("gravityMultiplier", &FirstPersonController::gravityMultiplier, "times the scene's gravity while falling")
      .field("mouseLook", &FirstPersonController::mouseLook, "how the look turns")
      .field("head", &FirstPersonController::head,
             "pitches with the look (the camera holder); without one only the body turns");
}

}  // namespace engine
