#pragma once
// Drops copies of a template at random spots above an area, one every `interval` seconds, so
// the seed decides where the boxes land.
#include "platform/core/component.h"

namespace engine {

class BoxDropper : public Component {
 public:
  Ref<SceneObject> box;    // a template
  int count = 5;           // copies to drop in all
  float interval = 0.5f;   // seconds between drops
  Vec2 area{2, 2};         // half extents along X and Z around the dropper
  int dropped = 0;         // copies dropped so far
  Vec3 lastDrop{0, 0, 0};  // where the latest crate appeared

  void start() override;

 private:
  Routine drop();
};

void registerBoxDropperTypes(TypeRegistry& registry);

}  // namespace engine
