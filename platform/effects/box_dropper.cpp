#include "platform/effects/box_dropper.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/schema.h"

namespace engine {

void BoxDropper::start() { startRoutine(drop()); }

Routine BoxDropper::drop() {
  while (dropped < count) {
    if (const SceneObject* prototype = box.get()) {
      Random& r = random();
      const Vec3 offset{r.range(-area.x, area.x), 0, r.range(-area.y, area.y)};
      const Quat turn = quatFromEuler({0, r.range(0.0f, 360.0f), 0});
      lastDrop = transform().position() + offset;
      scene().instantiate(*prototype, lastDrop, turn);
    }
    ++dropped;
    co_await seconds(interval);
  }
}

void registerBoxDropperType(TypeRegistry& registry) {
  registry.add<BoxDropper>("BoxDropper")
      .field("box", &BoxDropper::box)
      .field("count", &BoxDropper::count)
      .field("interval", &BoxDropper::interval)
      .field("area", &BoxDropper::area)
      .field("dropped", &BoxDropper::dropped)
      .field("lastDrop", &BoxDropper::lastDrop);
}

}  // namespace engine
