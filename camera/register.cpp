/*
 * Passes one registry to the touch field's and the camera's own registration functions.
 */
#include "camera/register.h"

#include "camera/fixed_touch_field.h"
#include "camera/third_person_camera.h"

namespace isledrop {

void registerCameraTypes(engine::TypeRegistry& registry) {
  registerFixedTouchFieldTypes(registry);
  registerThirdPersonCameraTypes(registry);
}

}  // namespace isledrop
