#include "platform/vehicles/register.h"

#include "platform/core/object.h"
#include "platform/vehicles/first_person_controller.h"
#include "platform/vehicles/walker.h"

namespace engine {

void registerVehicleTypes(TypeRegistry& registry) {
  registry.record<MouseLook>("MouseLook")
      .field("xSensitivity", &MouseLook::xSensitivity)
      .field("ySensitivity", &MouseLook::ySensitivity)
      .field("minimumPitch", &MouseLook::minimumPitch)
      .field("maximumPitch", &MouseLook::maximumPitch)
      .field("recoil", &MouseLook::recoil)
      .field("recoilRecovery", &MouseLook::recoilRecovery);
  registry.add<FirstPersonController>("FirstPersonController")
      .field("isAiming", &FirstPersonController::isAiming)
      .field("walkSpeed", &FirstPersonController::walkSpeed)
      .field("runSpeed", &FirstPersonController::runSpeed)
      .field("gravityMultiplier", &FirstPersonController::gravityMultiplier)
      .field("mouseLook", &FirstPersonController::mouseLook)
      .field("head", &FirstPersonController::head);
  registerWalkerType(registry);
}

}  // namespace engine
