#pragma once
// An interface element that tilts by a recoil angle and back, and shows or hides the scope
// overlay.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {

class recoilandscopebtn : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> scopecontainer;  // the scope overlay
  engine::Vec3 upRecoil{0, 0, 0};                   // Euler degrees added per recoil
  engine::Vec3 originalRotation{0, 0, 0};           // local Euler degrees before the first frame

  void start() override;
  void addrecoil();
  void stoprecoil();
  void scopeon();
  void scopeoff();

 private:
  // The angles are kept as written: reading them back from the rotation would wrap them and
  // let rounding pile up over many recoils.
  engine::Vec3 angles_{0, 0, 0};
};

void registerRecoilScopeButtonTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
