/*
 * Drives a car by writing the throttle, brake and steering fields that its pedals would otherwise
 * write. The route is flattened into a list at start; each fixed step picks a point to aim at,
 * turns its bearing into steering and a wanted speed, and turns the speed error into gas or brake.
 * With nothing to aim at, the car is braked.
 */
#include "platform/vehicles/car_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/vehicles/car_controller.h"

namespace engine {

namespace {

// Kilometres an hour of speed error that take the gas or the brake from nothing to full.
constexpr float kPedalRange = 10;

// A child goes in before its own children: A holding A1 and A2, followed by B, gives A, A1, A2, B.
// Objects used only for grouping therefore count as waypoints too.
void collectBelow(const SceneObject& object, std::vector<Ref<SceneObject>>& out) {
  for (size_t i = 0; i < object.childCount(); ++i) {
    SceneObject& child = object.child(i);
    out.emplace_back(&child);
    collectBelow(child, out);
  }
}

// Height is left out, so a waypoint placed above or below the car can still be reached.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

std::vector<Ref<SceneObject>> routeWaypoints(const SceneObject& route) {
  std::vector<Ref<SceneObject>> waypoints;
  collectBelow(route, waypoints);
  return waypoints;
}

void CarDriver::start() {
  car_ = getComponent<CarController>();
  if (const SceneObject* r = route.get()) waypoints_ = routeWaypoints(*r);
}

void CarDriver::fixedUpdate() {
  CarController* car = car_.get();
  if (!car) return;
  if (const SceneObject* next = heading()) {
    steerFor(next->transform().position(), *car);
  } else {
    car->throttle = 0;
    car->steering = 0;
    car->brake = 1;
  }
}

// The car goes on applying the last inputs written, so without this it would drive on unattended.
void CarDriver::onDisable() {
  if (CarController* car = car_.get()) {
    car->throttle = 0;
    car->steering = 0;
    car->brake = 1;
  }
}

// The target, else the route's waypoint ahead, passing on to the next once it is near.
const SceneObject* CarDriver::heading() {
  if (const SceneObject* chased = target.get()) return chased;
  const int count = static_cast<int>(waypoints_.size());
  if (count == 0) return nullptr;
  // One lap at most: if all waypoints are near or gone, the loop ends and the caller brakes.
  for (int tried = 0; tried < count; ++tried) {
    // The index is a public field, so it is brought into range before it is used.
    currentWaypoint = std::clamp(currentWaypoint, 0, count - 1);
    const SceneObject* w = waypoints_[static_cast<size_t>(currentWaypoint)].get();
    if (w && flatDistance(w->transform().position(), transform().position()) > reachDistance) return w;
    currentWaypoint = (currentWaypoint + 1) % count;  // passed, or gone from the scene
  }
  return nullptr;
}

void CarDriver::steerFor(Vec3 point, CarController& car) const {
  const Vec3 local = transform().inverseTransformDirection(point - transform().position());
  const float offCourse = glm::degrees(std::atan2(local.x, local.z));  // positive: to the right
  // With a 30 degree lock, a point 10 degrees to the right gives 0.33, and one at 45 degrees gives
  // full lock.
  car.steering = car.maxSteerAngle > 0 ? std::clamp(offCourse / car.maxSteerAngle, -1.0f, 1.0f) : 0;
  // At 45 degrees off course, the default speeds mix to 32.5 km/h.
  const float wanted = glm::mix(cruiseSpeed, cornerSpeed, std::min(std::abs(offCourse) / 90, 1.0f));
  // At 27.5 km/h against 32.5 the error of 5 gives half throttle. Gas and brake take opposite
  // signs of the error, so they are not both applied.
  const float error = wanted - car.speed;
  car.throttle = std::clamp(error / kPedalRange, 0.0f, 1.0f);
  car.brake = std::clamp(-error / kPedalRange, 0.0f, 1.0f);
}

void registerCarDriverTypes(TypeRegistry& registry) {
  registry.add<CarDriver>("CarDriver")
      .field("route", &CarDriver::route, "its descendants are the waypoints; none: the driver follows only a target")
      .field("target", &CarDriver::target, "when set, chased instead of the route")
      .field("cruiseSpeed", &CarDriver::cruiseSpeed, "kilometres an hour with the road straight ahead")
      .field("cornerSpeed", &CarDriver::cornerSpeed, "kilometres an hour with the waypoint at right angles or more")
      .field("reachDistance", &CarDriver::reachDistance,
             "metres across the ground at which a waypoint counts as passed")
      .field("currentWaypoint", &CarDriver::currentWaypoint, "the waypoint it heads for, an index into the route");
}

}  // namespace engine
