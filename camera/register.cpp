#include "camera/register.h"

#include "camera/fixed_touch_field.h"
#include "camera/third_person_camera.h"
#include "platform/camera/camera.h"
#include "platform/core/object.h"

namespace isledrop {

namespace {

void registerTouchField(engine::TypeRegistry& registry) {
  registry.add<FixedTouchField>("FixedTouchField")
      .base<engine::PointerArea>()
      .field("TouchDist", &FixedTouchField::TouchDist)
      .field("PointerOld", &FixedTouchField::PointerOld)
      .field("PointerId", &FixedTouchField::PointerId)
      .field("Pressed", &FixedTouchField::Pressed);
}

void registerThirdPersonCamera(engine::TypeRegistry& registry) {
  using C = ThirdPersonCamera;
  registry.add<C>("ThirdPersonCamera")
      .field("scope", &C::scope)
      .field("Maincamera", &C::Maincamera)
      .field("detachbtn", &C::detachbtn)
      .field("Plccbtn", &C::Plccbtn)
      .field("joystickbtn", &C::joystickbtn)
      .field("FB1", &C::FB1)
      .field("FB2", &C::FB2)
      .field("EB", &C::EB)
      .field("RIFTF", &C::RIFTF)
      .field("a", &C::a)
      .field("b", &C::b)
      .field("mapcaman", &C::mapcaman)
      .field("imagee", &C::imagee)
      .field("mTouchField", &C::mTouchField)
      .field("mThirdPersonCameraType", &C::mThirdPersonCameraType)
      .field("mPlayer", &C::mPlayer)
      .field("mPositionOffset", &C::mPositionOffset)
      .field("mAngleOffset", &C::mAngleOffset)
      .field("mDamping", &C::mDamping)
      .field("mMinPitch", &C::mMinPitch)
      .field("mMaxPitch", &C::mMaxPitch)
      .field("mRotationSpeed", &C::mRotationSpeed)
      .field("angleX", &C::angleX)
      .field("playe", &C::playe)
      .field("planetrig", &C::planetrig)
      .field("parabtndeploy", &C::parabtndeploy)
      .field("scopebtn", &C::scopebtn)
      .field("slider", &C::slider)
      .field("scopslider", &C::scopslider)
      .field("setting", &C::setting)
      .field("scopbton", &C::scopbton)
      .field("scopbtoff", &C::scopbtoff)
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

}  // namespace

void registerCameraTypes(engine::TypeRegistry& registry) {
  registerTouchField(registry);
  registerThirdPersonCamera(registry);
}

}  // namespace isledrop
