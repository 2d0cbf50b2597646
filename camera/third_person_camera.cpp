/*
 * Once a frame the camera follows mPlayer in the chosen mode, and every mode but Track moves it by
 * a fraction of the gap still left, so it eases in and does not overshoot. The modes that use
 * placeBehind set the rotation first, because the offset is measured along the axes that rotation
 * gives. Between frames the stance, scope and button operations rewrite shared settings such as
 * mPositionOffset and mRotationSpeed, so the last writer wins and the next frame works from its
 * values. A missing camera, slider or scope component just skips its own step.
 */
#include "camera/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "camera/fixed_touch_field.h"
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
// The z of 1 puts the scoped view in front of the player, where the normal offset's -3.5 keeps it
// behind.
const Vec3 kScopeOffset{0.5f, 2, 1};
// Must stay equal to the offset in normalp, so that leaving the scope and returning to the normal
// stance give the same view.
const Vec3 kNormalOffset{0.5f, 2, -3.5f};

// `from` turned towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
  // push the dot product just above 1, where acos would give NaN, hence the cap.
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
  const float angle = glm::degrees(2 * std::acos(cosHalf));
  // The second test keeps the division below away from a zero angle when maxDegrees is zero or
  // negative.
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // With 90 degrees to go and 30 allowed, slerp gets 30 / 90 and covers a third of the way. A
  // negative limit counts as zero, so the rotation never turns away from the goal.
  return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

// Normalised linear interpolation along the shorter way round.
Quat nlerp(Quat from, Quat to, float t) {
  // A negative dot product means the two lie on opposite signs of the same rotation space, and
  // blending them unflipped would turn the long way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

// ---- late in each frame ----

void ThirdPersonCamera::lateUpdate() {
  const SceneObject* player = mPlayer.get();
  if (!player) return;
  const float dt = time().deltaTime();
  // There is no default case: a value outside the five leaves the camera where it is.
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

// The share of the gap closed this frame. At 0.02 s and a damping of 10 it is 0.2; a 0.2 s hitch
// would give 2, and the clamp turns that into landing exactly on the goal.
float ThirdPersonCamera::smoothing(float dt) const { return std::clamp(dt * mDamping, 0.0f, 1.0f); }

void ThirdPersonCamera::track(const SceneObject& player) {
  const Vec3 p = player.transform().position();
  // Only the height of the offset counts here, raising the aim point above the player's origin;
  // the position is never written.
  transform().lookAt({p.x, p.y + mPositionOffset.y, p.z});
}

void ThirdPersonCamera::follow(const SceneObject& player, float dt) {
  // The damping acts as degrees per second here: at 1 and a frame of 0.02 s the view turns by at
  // most 0.02 degrees. placeBehind then uses the same field as a fraction.
  transform().setRotation(rotateTowards(transform().rotation(), engine::quatFromEuler(mAngleOffset), dt * mDamping));
  placeBehind(player, dt);
}

void ThirdPersonCamera::followTrackRotation(const SceneObject& player, float dt) {
  // Multiplying on the right applies the angle offset in the player's own frame, so it turns along
  // with the player.
  const Quat goal = player.transform().rotation() * engine::quatFromEuler(mAngleOffset);
  transform().setRotation(nlerp(transform().rotation(), goal, smoothing(dt)));
  placeBehind(player, dt);
}

void ThirdPersonCamera::followIndependentRotation(const SceneObject& player, float dt) {
  // No touch field reads as no drag: the view holds still.
  const FixedTouchField* field = mTouchField.get();
  const engine::Vec2 drag = field ? field->TouchDist : engine::Vec2(0, 0);
  // The drag is scaled by the frame time: 30 pixels in a 0.02 s frame at speed 5 turn the view by
  // 3 degrees.
  const float dx = drag.x * dt;
  const float dy = drag.y * dt;
  // Yaw has no field of its own and is read back from the current rotation; only the pitch is
  // carried, in angleX, where it can be clamped.
  const float yaw = transform().eulerAngles().y;
  // Dragging up lowers the pitch, which tilts the view up.
  angleX = std::clamp(angleX - dy * mRotationSpeed, mMinPitch, mMaxPitch);
  // The turn is set outright, without damping, so the view answers the finger in the same frame
  // while the position still eases after it.
  transform().setRotation(engine::quatFromEuler({angleX, yaw + dx * mRotationSpeed, 0}) *
                          engine::quatFromEuler(mAngleOffset));
  placeBehind(player, dt);
}

void ThirdPersonCamera::topDown(const SceneObject& player, float dt) {
  const Vec3 p = player.transform().position();
  // Only the height of the offset is used; its x and z are ignored, so the goal is straight above
  // the player.
  transform().setPosition(glm::mix(transform().position(), Vec3(p.x, p.y + mPositionOffset.y, p.z), smoothing(dt)));
  transform().setEulerAngles({90, 0, 0});
}

void ThirdPersonCamera::placeBehind(const SceneObject& player, float dt) {
  const engine::Transform& t = transform();
  // Reads the rotation the caller has just set, so calling this first would aim at last frame's
  // place. Since the up axis is the camera's too, pitching swings the whole offset around the
  // player.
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
  // Writes the speed of the component found there, while scopeView and cam1 write their own; the
  // two meet only when this component sits on the main camera's object.
  if (engine::Camera* c = Maincamera.get())
    if (auto* owner = c->object().getComponent<ThirdPersonCamera>()) owner->mRotationSpeed = speed;
}

// Shared by camnor to cam4, which differ only in the field of view. It also overwrites any stance
// offset, so a stance chosen while these calls keep coming does not show.
void ThirdPersonCamera::scopeView(float fov) {
  mPositionOffset = kScopeOffset;
  setFov(fov);
  mRotationSpeed = kScopeSpeed;
}

// ---- phases and buttons ----

void ThirdPersonCamera::planep() {
  mPositionOffset = {0, 1, -5};
  // Without the player object or its movement component the speeds stay as they are, but the view
  // and the buttons still switch.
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
  // The scope views have lowered the turning speed to kScopeSpeed, so the player's own setting is
  // fetched again from the slider. With no slider the present speed stays.
  if (SceneObject* s = slider.get())
    if (const auto* widget = s->getComponent<engine::Slider>()) mRotationSpeed = widget->value;
  setActive(scopbton, true);
  setActive(scopbtoff, false);
  setActive(a, false);
  setScopeOn(false);
}

// Leaves the field of view and the turning speed alone; those come from the scope view operations.
void ThirdPersonCamera::scopeon() {
  mPositionOffset = kScopeOffset;
  setActive(scopbtoff, true);
  setActive(scopbton, false);
  setActive(a, true);
  setScopeOn(true);
}

void ThirdPersonCamera::settings() {
  // The panel gets the new state before the flag is flipped, so both lines must keep this order:
  // from false, the panel is shown and the flag becomes true.
  setActive(imagee, !setting);
  setting = !setting;
}

void ThirdPersonCamera::thirtyfps() { setActive(mapcaman, true); }

void ThirdPersonCamera::sixtyfps() { setActive(mapcaman, false); }

void registerThirdPersonCameraTypes(engine::TypeRegistry& registry) {
  using C = ThirdPersonCamera;
  // The quoted names are the keys by which the schema finds fields and operations, so renaming one
  // here breaks whoever looks it up by that name.
  registry.add<C>("ThirdPersonCamera")
      .field("scope", &C::scope, "not read by the camera")
      .field("Maincamera", &C::Maincamera,
             "the camera whose field of view is set; the ThirdPersonCamera on its object gets the sensitivity")
      .field("detachbtn", &C::detachbtn, "a plane-phase button, hidden by planep")
      .field("Plccbtn", &C::Plccbtn, "a plane-phase button, hidden by planep")
      .field("joystickbtn", &C::joystickbtn, "the walking joystick, shown by planep")
      .field("FB1", &C::FB1, "the touch field Fireghura1 selects")
      .field("FB2", &C::FB2, "the touch field Fireghura2 selects")
      .field("EB", &C::EB, "the touch field EYEBTNTF selects")
      .field("RIFTF", &C::RIFTF, "the ordinary look area, selected by normaltouchfield")
      .field("a", &C::a, "the scope overlay, shown while the scope is on")
      .field("b", &C::b, "carries scopesandironsigh")
      .field("mapcaman", &C::mapcaman, "shown by thirtyfps, hidden by sixtyfps")
      .field("imagee", &C::imagee, "the settings panel")
      .field("mTouchField", &C::mTouchField, "drives Follow_IndependentRotation")
      .field("mThirdPersonCameraType", &C::mThirdPersonCameraType,
             "the mode, Track unless the scene says otherwise; no operation changes it")
      .field("mPlayer", &C::mPlayer, "what the camera follows; without it no mode moves")
      .field("mPositionOffset", &C::mPositionOffset,
             "metres along the camera's own right, up and forward axes; negative z is behind the player")
      .field("mAngleOffset", &C::mAngleOffset, "Euler degrees: Follow's fixed angle, else added after the mode's turn")
      .field("mDamping", &C::mDamping,
             "interpolation factor per second; in Follow also the largest turn in degrees per second")
      .field("mMinPitch", &C::mMinPitch, "degrees, the lowest pitch of Follow_IndependentRotation")
      .field("mMaxPitch", &C::mMaxPitch, "degrees, the highest pitch of Follow_IndependentRotation")
      .field("mRotationSpeed", &C::mRotationSpeed, "degrees of turn per pixel of drag, times the frame time")
      .field("angleX", &C::angleX, "pitch carried between frames in Follow_IndependentRotation")
      .field("playe", &C::playe, "carries PlayerMovement")
      .field("planetrig", &C::planetrig, "a plane-phase object, hidden by planep")
      .field("parabtndeploy", &C::parabtndeploy, "not read by the camera")
      .field("scopebtn", &C::scopebtn, "not read by the camera")
      .field("slider", &C::slider, "carries the sensitivity Slider")
      .field("scopslider", &C::scopslider, "not read by the camera")
      .field("setting", &C::setting, "the settings panel is open")
      .field("scopbton", &C::scopbton, "the scope-on button: shown by cam1, hidden by scopeon")
      .field("scopbtoff", &C::scopbtoff, "the scope-off button: shown by scopeon, hidden by cam1")
      .op("scopeFOV", &C::scopeFOV)
      .op("sensitivityFOV", &C::sensitivityFOV)
      .op("NFOV", &C::NFOV)
      .op("pkc", &C::pkc)
      .op("normaltouchfield", &C::normaltouchfield)
      .op("Fireghura1", &C::Fireghura1)
      .op("Fireghura2", &C::Fireghura2)
      .op("EYEBTNTF", &C::EYEBTNTF)
      .op("camnor", &C::camnor)
      .op("cam", &C::cam)
      .op("camcl", &C::camcl)
      .op("cam2", &C::cam2)
      .op("cam3", &C::cam3)
      .op("cam4", &C::cam4)
      .op("jumpp", &C::jumpp)
      .op("crouchp", &C::crouchp)
      .op("pronep", &C::pronep)
      .op("normalp", &C::normalp)
      .op("planep", &C::planep)
      .op("cam1", &C::cam1)
      .op("scopeon", &C::scopeon)
      .op("settings", &C::settings)
      .op("thirtyfps", &C::thirtyfps)
      .op("sixtyfps", &C::sixtyfps);
}

}  // namespace isledrop

// Stands outside isledrop because a specialisation of an engine template cannot be defined inside
// an unrelated namespace. The numbers must match the enum's values.
template <>
const engine::EnumInfo& engine::enumInfo<isledrop::ThirdPersonCameraType>() {
  static const EnumInfo info{
      {{"Track", 0}, {"Follow", 1}, {"Follow_TrackRotation", 2}, {"Follow_IndependentRotation", 3}, {"TopDown", 4}}};
  return info;
}
