/*
 * Runs as a coroutine begun in start(): each round takes an X offset, a Z offset and a yaw from
 * the random source, in that order, then waits `interval` seconds.
 */
#include "app/playground/box_dropper.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace app {

void BoxDropper::start() { startRoutine(drop()); }

engine::Routine BoxDropper::drop() {
  while (dropped < count) {
    if (const engine::SceneObject* prototype = box.get()) {
      engine::Random& r = random();
      const engine::Vec3 offset{r.range(-area.x, area.x), 0, r.range(-area.y, area.y)};
      const engine::Quat turn = engine::quatFromEuler({0, r.range(0.0f, 360.0f), 0});
      lastDrop = transform().position() + offset;
      scene().instantiate(*prototype, lastDrop, turn);
    }
    // Counted even while `box` is unset, so the routine still ends after `count` rounds.
    ++dropped;
    co_await engine::seconds(interval);
  }
}

}  // namespace app
