#pragma once
// The weapon's sway: it lags against the look, drifting opposite to the look movement by at
// most `maxAmount` on each axis and easing back to its rest position when the look stops.
#include "platform/core/component.h"

namespace isledrop {

class WeaponSway : public engine::Component {
 public:
  float amount = 0.1f;            // local units of drift per unit of look movement
  float maxAmount = 0.3f;         // the drift's limit on each axis, local units
  float smoothAmount = 6;         // a frame eases dt times this of the way, at most all of it
  engine::Vec3 initPos{0, 0, 0};  // local rest position, taken before the first frame

  void start() override;
  void update() override;
};

void registerWeaponSwayTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
