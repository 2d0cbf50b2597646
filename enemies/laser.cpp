/*
 * Keeps a two-point line stretched along its object's forward direction, setting both ends anew
 * every frame from a physics raycast. The renderer is looked up once in start, and update does
 * nothing while that reference is empty.
 */
#include "enemies/laser.h"

#include "platform/core/object.h"
#include "platform/effects/line_renderer.h"
#include "platform/physics/physics_world.h"

namespace isledrop {

namespace {
constexpr float kOpenSky = 5000;  // units along forward, from the world origin
}  // namespace

void laser::start() { lr = getComponent<engine::LineRenderer>(); }

void laser::update() {
  engine::LineRenderer* line = lr.get();
  if (!line) return;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 ahead = transform().forward();
  engine::RayHit hit;
  line->setPosition(0, from);
  // The condition is evaluated first, so hit.point is read only after the raycast has reported a
  // hit.
  line->setPosition(1, engine::Physics::raycast(scene(), from, ahead, hit) ? hit.point : ahead * kOpenSky);
}

void registerLaserTypes(engine::TypeRegistry& registry) {
  registry.add<laser>("laser").field("lr", &laser::lr, "its own, taken before the first frame: a line of two points");
}

}  // namespace isledrop
