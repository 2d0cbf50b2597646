/*
 * Adds the camera component and its one field to the registry.
 */
#include "platform/camera/register.h"

#include "platform/camera/camera.h"

namespace engine {

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView);
}

}  // namespace engine
