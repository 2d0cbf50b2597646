/*
 * Checks the speed of a player's car as it enters the volume, reports a speeding one and switches
 * on the police driver.
 */
#include "vehicles/speed_check.h"

#include "core/game_events.h"
#include "platform/core/object.h"
#include "platform/physics/colliders.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_driver.h"

namespace isledrop {

void SpeedCheck::onTriggerEnter(engine::Collider& other) {
  if (other.tag() != "Player") return;
  const auto* car = other.object().getComponent<engine::CarController>();
  // The controller is tested before its speed is read. With a limit of 80, a car at 80 stops here
  // and one at 80.5 goes on.
  if (!car || car->speed <= SpeedLimit) return;
  // The report does not depend on Police being set, and each speeding entry makes one.
  engine::report(*this, event::speeding, {{"car", &other.object()}, {"speed", car->speed}, {"limit", SpeedLimit}});
  if (engine::CarDriver* police = Police.get()) police->setEnabled(true);
}

void registerSpeedCheckTypes(engine::TypeRegistry& registry) {
  registry.add<SpeedCheck>("SpeedCheck")
      .field("Police", &SpeedCheck::Police, "the police car's driver, switched off until someone speeds")
      .field("SpeedLimit", &SpeedCheck::SpeedLimit, "kilometres an hour, the car controller's unit");
}

}  // namespace isledrop
