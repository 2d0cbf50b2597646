#pragma once
// A camera: what the view shows is left to whoever presents frames; the game sets its field
// of view, and finds the main camera by tag.
#include "platform/core/component.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees

  // The first enabled camera on an active object tagged "MainCamera", in hierarchy order.
  static Camera* main(const Scene& scene);
};

void registerCameraTypes(TypeRegistry& registry);

}  // namespace engine
