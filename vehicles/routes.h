#pragma once
// Routes and vehicle lists for the scene's authors. `trackWaypoints` turns the objects below
// it into a closed loop of waypoints (a CarDriver whose route is the same object drives it);
// `vehicle` records a vehicle's progress along such a route; `vehicleList` lists vehicles.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {

class trackWaypoints : public engine::Component {
 public:
  engine::Color linecolor;                              // of the route's lines and spheres
  float SphereRadius = 0;                               // metres, of the sphere drawn at each waypoint
  std::vector<engine::Ref<engine::SceneObject>> nodes;  // the waypoints in order; drawRoute fills it

  // The drawing of the selected route, as an editor view asks for it: `nodes` becomes every
  // object below this one, depth first, and loop() the lines between them. Nothing in a
  // match calls it.
  void drawRoute();
  // A line into each node from the one before it, the first's from the last: a closed loop
  // (one node is a point joined to itself). Spheres of SphereRadius go at the nodes.
  std::vector<std::pair<engine::Vec3, engine::Vec3>> loop() const;
};

// A vehicle's progress along a route: a plain value, not a component.
struct vehicle {
  int32_t node = 0;          // index of the waypoint reached
  std::string name;          // the vehicle's
  bool hasFinished = false;  // it has come to the end

  vehicle() = default;
  vehicle(int32_t node, std::string name, bool HasFinished)
      : node(node), name(std::move(name)), hasFinished(HasFinished) {}
};

class vehicleList : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> vehicles;  // the vehicle objects
};

void registerRouteTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
