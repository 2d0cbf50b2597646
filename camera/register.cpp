#include "camera/register.h"

#include "camera/camera_collision.h"
#include "camera/camray.h"
#include "camera/car_cam.h"
#include "camera/fixed_touch_field.h"
#include "camera/third_person_camera.h"

namespace isledrop {

void registerCameraTypes(engine::TypeRegistry& registry) {
  registerCarCamTypes(registry);
  registerFixedTouchFieldTypes(registry);
  registerThirdPersonCameraTypes(registry);
  registerCameraCollisionTypes(registry);
  registerCamrayTypes(registry);
}

}  // namespace isledrop
