#pragma once
// Drops copies of a template at random spots above an area, one every `interval` seconds, so
// the seed decides where the boxes land.
#include "platform/core/component.h"

namespace app {

class BoxDropper : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> box;  // a template
  int count = 5;
  float interval = 0.5f;
  engine::Vec2 area{2, 2};  // half extents along X and Z around the dropper
  int dropped = 0;
  engine::Vec3 lastDrop{0, 0, 0};  // where the latest crate appeared

  void start() override;

 private:
  engine::Routine drop();
};

}  // namespace app
