/*
 * Gives the engine benchmarks their registered component types and a timer for a run of frames.
 */
#include "bench_types.h"

#include <chrono>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/register.h"

namespace bench {

void Spinner::update() { transform().rotate(engine::kUp, speed * time().deltaTime()); }

void registerBenchTypes() {
  // A static local is initialised once, even with several threads calling, so repeated calls add
  // nothing to the shared registry.
  static const bool registered = [] {
    engine::registerPlatformTypes(engine::types());
    engine::types().add<Spinner>("Spinner").field("speed", &Spinner::speed);
    engine::types().add<Payload>("Payload").field("value", &Payload::value).field("link", &Payload::link);
    return true;
  }();
  (void)registered;
}

double secondsOfFrames(engine::Runtime& runtime, int frames, float dt) {
  // steady_clock never runs backwards, so adjusting the system clock cannot distort the
  // measurement.
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) runtime.frame(dt);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
