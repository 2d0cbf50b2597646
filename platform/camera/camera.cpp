#include "platform/camera/camera.h"

#include "platform/core/scene.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
  for (SceneObject* o : scene.findAllWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace engine
