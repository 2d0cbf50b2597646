#pragma once
// A speed trap across a road: the player's car passing faster than the limit sets the police
// car's driver going, for good.
#include "platform/core/component.h"

namespace engine {
class CarDriver;
}

namespace isledrop {

class SpeedCheck : public engine::Component {
 public:
  engine::Ref<engine::CarDriver> Police;  // the police car's driver, switched off until someone speeds
  float SpeedLimit = 0;                   // kilometres an hour, the car controller's unit

  // A volume tagged "Player" whose object has a car controller: above the limit (not at it),
  // the police drive.
  void onTriggerEnter(engine::Collider& other) override;
};

void registerSpeedCheckTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
