/*
 * Advances a flyer by one frame along a closed loop of points: face, test for arrival, then move.
 * Nothing is stored here, so the caller has to pass the returned leg back in on the next frame.
 */
#include "enemies/route_flight.h"

#include "platform/core/object.h"
#include "platform/physics/character_controller.h"

namespace isledrop {

namespace {

float distanceTo(const engine::Transform& flyer, const engine::SceneObject& point) {
  return glm::distance(flyer.position(), point.transform().position());
}

}  // namespace

int flyRoute(engine::Transform& flyer, engine::CharacterController* body,
             std::span<const engine::SceneObject* const> route, int leg, float speed, float dt) {
  const int points = static_cast<int>(route.size());
  if (leg >= 0 && leg < points) {
    const engine::SceneObject* target = route[static_cast<size_t>(leg)];
    if (target && distanceTo(flyer, *target) >= kRouteTurnDistance) flyer.lookAt(target->transform().position());
  }
  // The modulo closes the loop: with three points, reaching point 2 makes the leg 0, which is not
  // tested again until the next frame. A new leg is also first faced then, so this frame's move
  // keeps the old heading.
  for (int i = 0; i < points; ++i) {
    const engine::SceneObject* point = route[static_cast<size_t>(i)];
    if (leg == i && point && distanceTo(flyer, *point) <= kRouteTurnDistance) leg = (i + 1) % points;
  }
  const engine::Vec3 ahead = flyer.forward();
  if (body) body->move(ahead + ahead * speed * dt);
  return leg;
}

}  // namespace isledrop
