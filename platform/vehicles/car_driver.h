#pragma once
// A driver for the CarController on its object: it steers for the next waypoint of a route and
// keeps to its speeds, or goes after a target when it has one (a police car after a speeder).
// Scenes leave it switched off until something sets it going.
//
// The route is a loop: the descendants of the route object, depth first in hierarchy order,
// taken when the driver starts; after the last waypoint comes the first.
#include <vector>

#include "platform/core/component.h"

namespace engine {

class CarController;

// The waypoints of a route object: every object below it, depth first in hierarchy order.
std::vector<Ref<SceneObject>> routeWaypoints(const SceneObject& route);

class CarDriver : public Component {
 public:
  Ref<SceneObject> route;   // its descendants are the waypoints; none: the driver follows only a target
  Ref<SceneObject> target;  // when set, chased instead of the route
  float cruiseSpeed = 50;   // kilometres an hour with the road straight ahead
  float cornerSpeed = 15;   // kilometres an hour with the waypoint at right angles or more
  float reachDistance = 5;  // metres across the ground at which a waypoint counts as passed
  int currentWaypoint = 0;  // the waypoint it heads for, an index into the route

  void start() override;
  void fixedUpdate() override;
  // A driver switched off lets go of the gas and steering and stands on the brake.
  void onDisable() override;

 private:
  const SceneObject* heading();
  void steerFor(Vec3 point, CarController& car) const;

  Ref<CarController> car_;
  std::vector<Ref<SceneObject>> waypoints_;
};

void registerCarDriverTypes(TypeRegistry& registry);

}  // namespace engine
