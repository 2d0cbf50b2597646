#pragma once
// The gloo-wall button: holding it shows where the wall will stand, releasing it places one
// wall, a clone of the wall template at the placement point, standing on its own until its
// health (a HealthManager with gloostair set) runs out. Every release places a wall.
#include "platform/core/component.h"

namespace isledrop {

class gloowall : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> gloowallpoint;    // where the wall stands: its position and rotation
  engine::Ref<engine::SceneObject> gloowallp;        // template: the wall
  engine::Ref<engine::SceneObject> gloowallshowoff;  // the placement preview, shown while the button is held

  void PointerDown();
  void PointerUp();
  void gloowalllaunch();
};

void registerGlooWallTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
