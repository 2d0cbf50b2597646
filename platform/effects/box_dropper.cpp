/*
 * Spawns copies of a template over time: start() launches drop() as a routine, which places one
 * copy, counts it and sleeps until `dropped` reaches `count`.
 */
#include "platform/effects/box_dropper.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/schema.h"

namespace engine {

void BoxDropper::start() { startRoutine(drop()); }

Routine BoxDropper::drop() {
  while (dropped < count) {
    // Without a template the turn is still counted and waited for, so the routine ends all the
    // same.
    if (const SceneObject* prototype = box.get()) {
      Random& r = random();
      // Braces evaluate left to right: X is drawn, then Z (from area.y), then the turn. Reordering
      // the draws changes the layout a seed gives.
      const Vec3 offset{r.range(-area.x, area.x), 0, r.range(-area.y, area.y)};
      const Quat turn = quatFromEuler({0, r.range(0.0f, 360.0f), 0});
      lastDrop = transform().position() + offset;
      scene().instantiate(*prototype, lastDrop, turn);
    }
    ++dropped;
    co_await seconds(interval);
  }
}

void registerBoxDropperTypes(TypeRegistry& registry) {
  registry.add<BoxDropper>("BoxDropper")
      .field("box", &BoxDropper::box, "a template")
      .field("count", &BoxDropper::count, "copies to drop in all")
      .field("interval", &BoxDropper::interval, "seconds between drops")
      .field("area", &BoxDropper::area, "half extents along X and Z around the dropper")
      .field("dropped", &BoxDropper::dropped, "copies dropped so far")
      .field("lastDrop", &BoxDropper::lastDrop, "where the latest crate appeared");
}

}  // namespace engine
