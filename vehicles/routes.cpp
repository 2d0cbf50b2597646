/*
 * Collects a route's waypoints and turns them into the segments of a closed loop; loop() reads
 * whatever nodes holds at the time and does not refresh it.
 */
#include "vehicles/routes.h"

#include "platform/core/object.h"
#include "platform/vehicles/car_driver.h"

namespace isledrop {

void trackWaypoints::drawRoute() { nodes = engine::routeWaypoints(object()); }

std::vector<std::pair<engine::Vec3, engine::Vec3>> trackWaypoints::loop() const {
  std::vector<std::pair<engine::Vec3, engine::Vec3>> lines;
  // Starting from the last node makes the closing line come first: nodes A, B, C give C to A, A to
  // B, B to C.
  const engine::SceneObject* previous = nodes.empty() ? nullptr : nodes.back().get();
  for (const auto& node : nodes) {
    const engine::SceneObject* current = node.get();
    if (previous && current) lines.emplace_back(previous->transform().position(), current->transform().position());
    // Moves on even when the current node is empty, so a gap drops the lines into and out of it
    // instead of joining its neighbours.
    previous = current;
  }
  return lines;
}

void registerRouteTypes(engine::TypeRegistry& registry) {
  registry.add<trackWaypoints>("trackWaypoints")
      .field("linecolor", &trackWaypoints::linecolor, "of the route's lines and spheres")
      .field("SphereRadius", &trackWaypoints::SphereRadius, "metres, of the sphere drawn at each waypoint")
      .field("nodes", &trackWaypoints::nodes, "the waypoints in order; drawRoute fills it")
      .op("drawRoute", &trackWaypoints::drawRoute);
  registry.record<vehicle>("vehicle")
      .field("node", &vehicle::node, "index of the waypoint reached")
      .field("name", &vehicle::name, "the vehicle's")
      .field("hasFinished", &vehicle::hasFinished, "it has come to the end");
  registry.add<vehicleList>("vehicleList").field("vehicles", &vehicleList::vehicles, "the vehicle objects");
}

}  // namespace isledrop
