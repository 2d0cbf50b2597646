/*
 * Picks the main camera by tag and registers the camera type.
 */
#include "platform/camera/camera.h"

#include "platform/core/scene.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
  // Disabled cameras are passed over, so a later one may be returned; null when none is enabled.
  for (SceneObject* o : scene.findAllWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView, "vertical, degrees");
}

}  // namespace engine
