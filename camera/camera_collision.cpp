/*
 * Fixes a direction once from the camera's starting offset, then each frame chooses a distance
 * along it and eases the local position there. awake has to run before the first update, which
 * reads dollyDir without recomputing it. The line is cast to the farthest spot rather than to the
 * camera's present place, so a camera already pulled in still learns when the way is clear.
 */
#include "camera/camera_collision.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"

namespace isledrop {

// A camera placed on its pivot has no direction to back away along: it stays on the pivot
// rather than taking a direction of NaNs.
void CameraCollision_1::awake() {
  const engine::Vec3 offset = transform().localPosition;
  distance = glm::length(offset);
  dollyDir = distance > 0 ? offset / distance : engine::Vec3(0);
}

void CameraCollision_1::update() {
  const engine::SceneObject* pivot = object().parent();
  if (!pivot) return;  // nothing to hang behind
  const engine::Vec3 from = pivot->transform().position();
  const engine::Vec3 farthest = pivot->transform().transformPoint(dollyDir * maxDistance);
  engine::RayHit hit;
  // With dis_ray at 0.9, a wall 3 m off gives 2.7, and one 1 m off gives 0.9, raised to 1 by the
  // default minDistance. std::clamp requires minDistance not to exceed maxDistance.
  if (engine::Physics::linecast(scene(), from, farthest, hit))
    distance = std::clamp(hit.distance * dis_ray, minDistance, maxDistance);
  else
    distance = maxDistance;
  // A 0.02 s frame at smooth 10 covers a fifth of the gap; from 0.1 s on the camera lands exactly,
  // where a larger factor would overshoot.
  const float step = std::clamp(time().deltaTime() * smooth, 0.0f, 1.0f);
  transform().localPosition = glm::mix(transform().localPosition, dollyDir * distance, step);
}

void registerCameraCollisionTypes(engine::TypeRegistry& registry) {
  registry.add<CameraCollision_1>("CameraCollision_1")
      .field("minDistance", &CameraCollision_1::minDistance, "closest distance to the pivot")
      .field("maxDistance", &CameraCollision_1::maxDistance, "farthest distance, kept while nothing is in the way")
      .field("smooth", &CameraCollision_1::smooth, "a frame eases dt times this of the way, at most all of it")
      .field("dollyDir", &CameraCollision_1::dollyDir,
             "unit direction from the pivot to the camera, pivot space; set when created")
      .field("dollyDirAdjusted", &CameraCollision_1::dollyDirAdjusted, "carried, not read")
      .field("distance", &CameraCollision_1::distance, "the distance eased to; set when created")
      .field("dis_ray", &CameraCollision_1::dis_ray,
             "factor on the distance to what is in the way; 0 pulls in to minDistance");
}

}  // namespace isledrop
