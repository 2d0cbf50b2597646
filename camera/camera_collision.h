#pragma once
// Keeps a camera that hangs behind a pivot (its parent) out of walls: each frame a line from
// the pivot to the camera's farthest spot finds what stands in between, and the camera eases
// in to that distance × `dis_ray` (never nearer than `minDistance`), or back out to
// `maxDistance` when the way is clear.
#include "platform/core/component.h"

namespace isledrop {

class CameraCollision_1 : public engine::Component {
 public:
  float minDistance = 1;                   // closest distance to the pivot
  float maxDistance = 4;                   // farthest distance, kept while nothing is in the way
  float smooth = 10;                       // a frame eases dt times this of the way, at most all of it
  engine::Vec3 dollyDir{0, 0, 0};          // unit direction from the pivot to the camera, pivot space; set when created
  engine::Vec3 dollyDirAdjusted{0, 0, 0};  // carried, not read
  float distance = 0;                      // the distance eased to; set when created
  float dis_ray = 0;                       // factor on the distance to what is in the way; 0 pulls in to minDistance

  void awake() override;
  void update() override;
};

void registerCameraCollisionTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
