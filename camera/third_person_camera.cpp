#include "camera/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/widgets.h"
#include "player/playermovement.h"
#include "weapons/scopes.h"

namespace isledrop {

using engine::setActive;

using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kNormalFov = 60;
constexpr float kScopeSpeed = 0.5f;
const Vec3 kScopeOffset{0.5f, 2, 1};
const Vec3 kNormalOffset{0.5f, 2, -3.5f};

// `from` turned towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
  const float angle = glm::degrees(2 * std::acos(cosHalf));
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

// Normalised linear interpolation along the shorter way round.
Quat nlerp(Quat from, Quat to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

// ---- late in each frame ----

void ThirdPersonCamera::lateUpdate() {
  const SceneObject* player = mPlayer.get();
  if (!player) return;
  const float dt = time().deltaTime();
  switch (mThirdPersonCameraType) {
    case ThirdPersonCameraType::Track:
      track(*player);
      break;
    case ThirdPersonCameraType::Follow:
      follow(*player, dt);
      break;
    case ThirdPersonCameraType::Follow_TrackRotation:
      followTrackRotation(*player, dt);
      break;
    case ThirdPersonCameraType::Follow_IndependentRotation:
      followIndependentRotation(*player, dt);
      break;
    case ThirdPersonCameraType::TopDown:
      topDown(*player, dt);
      break;
  }
}

float ThirdPersonCamera::smoothing(float dt) const { return std::clamp(dt * mDamping, 0.0f, 1.0f); }

void ThirdPersonCamera::track(const SceneObject& player) {
  const Vec3 p = player.transform().position();
  transform().lookAt({p.x, p.y + mPositionOffset.y, p.z});
}

void ThirdPersonCamera::follow(const SceneObject& player, float dt) {
  transform().setRotation(rotateTowards(transform().rotation(), engine::quatFromEuler(mAngleOffset), dt * mDamping));
  placeBehind(player, dt);
}

void ThirdPersonCamera::followTrackRotation(const SceneObject& player, float dt) {
  const Quat goal = player.transform().rotation() * engine::quatFromEuler(mAngleOffset);
  transform().setRotation(nlerp(transform().rotation(), goal, smoothing(dt)));
  placeBehind(player, dt);
}

void ThirdPersonCamera::followIndependentRotation(const SceneObject& player, float dt) {
  // No touch field reads as no drag: the view holds still.
  const FixedTouchField* field = mTouchField.get();
  const engine::Vec2 drag = field ? field->TouchDist : engine::Vec2(0, 0);
  const float dx = drag.x * dt;
  const float dy = drag.y * dt;
  const float yaw = transform().eulerAngles().y;
  // Dragging up lowers the pitch, which tilts the view up.
  angleX = std::clamp(angleX - dy * mRotationSpeed, mMinPitch, mMaxPitch);
  transform().setRotation(engine::quatFromEuler({angleX, yaw + dx * mRotationSpeed, 0}) *
                          engine::quatFromEuler(mAngleOffset));
  placeBehind(player, dt);
}

void ThirdPersonCamera::topDown(const SceneObject& player, float dt) {
  const Vec3 p = player.transform().position();
  transform().setPosition(glm::mix(transform().position(), Vec3(p.x, p.y + mPositionOffset.y, p.z), smoothing(dt)));
  transform().setEulerAngles({90, 0, 0});
}

void ThirdPersonCamera::placeBehind(const SceneObject& player, float dt) {
  const engine::Transform& t = transform();
  const Vec3 target = player.transform().position() + t.forward() * mPositionOffset.z + t.right() * mPositionOffset.x +
                      t.up() * mPositionOffset.y;
  transform().setPosition(glm::mix(t.position(), target, smoothing(dt)));
}

// ---- field of view, turning speed ----

void ThirdPersonCamera::setFov(float fov) {
  if (engine::Camera* c = Maincamera.get()) c->fieldOfView = fov;
}

void ThirdPersonCamera::scopeFOV(float fov) { setFov(fov); }

void ThirdPersonCamera::NFOV() { setFov(kNormalFov); }

// The speed belongs to the camera component on the main camera's object, which need not be
// this one.
void ThirdPersonCamera::sensitivityFOV(float speed) {
  if (engine::Camera* c = Maincamera.get())
    if (auto* owner = c->object().getComponent<ThirdPersonCamera>()) owner->mRotationSpeed = speed;
}

void ThirdPersonCamera::scopeView(float fov) {
  mPositionOffset = kScopeOffset;
  setFov(fov);
  mRotationSpeed = kScopeSpeed;
}

// ---- phases and buttons ----

void ThirdPersonCamera::planep() {
  mPositionOffset = {0, 1, -5};
  if (SceneObject* p = playe.get())
    if (auto* movement = p->getComponent<PlayerMovement>()) {
      movement->freecam = true;
      movement->mWalkSpeed = 18;
      movement->mRunSpeed = 20;
    }
  setActive(planetrig, false);
  setActive(detachbtn, false);
  setActive(Plccbtn, false);
  setActive(joystickbtn, true);
}

void ThirdPersonCamera::setScopeOn(bool on) {
  if (SceneObject* p = b.get())
    if (auto* scope = p->getComponent<scopesandironsigh>()) scope->scopeison = on;
}

void ThirdPersonCamera::cam1() {
  mPositionOffset = kNormalOffset;
  setFov(kNormalFov);
  if (SceneObject* s = slider.get())
    if (const auto* widget = s->getComponent<engine::Slider>()) mRotationSpeed = widget->value;
  setActive(scopbton, true);
  setActive(scopbtoff, false);
  setActive(a, false);
  setScopeOn(false);
}

void ThirdPersonCamera::scopeon() {
  mPositionOffset = kScopeOffset;
  setActive(scopbtoff, true);
  setActive(scopbton, false);
  setActive(a, true);
  setScopeOn(true);
}

void ThirdPersonCamera::settings() {
  setActive(imagee, !setting);
  setting = !setting;
}

void ThirdPersonCamera::thirtyfps() { setActive(mapcaman, true); }

void ThirdPersonCamera::sixtyfps() { setActive(mapcaman, false); }

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ThirdPersonCameraType>() {
  static const EnumInfo info{
      {{"Track", 0}, {"Follow", 1}, {"Follow_TrackRotation", 2}, {"Follow_IndependentRotation", 3}, {"TopDown", 4}}};
  return info;
}
