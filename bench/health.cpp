// One second of the once-a-second death tick of 1 000 HealthManagers, half of them dead:
// each tick looks "remy" up by name, so this is also the cost of that lookup in a scene of
// about 2 000 objects. Then the cost of asking after one delayed call by name while those
// thousand ticks are pending.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_types.h"
#include "core/health_manager.h"
#include "core/lastandfirstscreen.h"
#include "core/soundfilesmanage.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using namespace engine;

// A thousand HealthManagers, each on an object with one child, in a scene of their own.
struct HealthScene {
  HealthScene() {
    bench::registerGameTypes();
    runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
    for (int i = 0; i < 1000; ++i) {
      SceneObject& target = scene().createObject("target");
      scene().createObject("body", &target);
      targets.push_back(&target.addComponent<isledrop::HealthManager>());
    }
  }
  Scene& scene() { return *runtime.scene(); }
  Runtime runtime;
  std::vector<isledrop::HealthManager*> targets;
};

void OneSecondOf1000HealthTicks(benchmark::State& state) {
  HealthScene world;
  SceneObject& remy = world.scene().createObject("remy");  // last, so every lookup walks the scene
  remy.addComponent<isledrop::soundfilesmanage>();
  remy.addComponent<isledrop::lastandfirstscreen>();
  world.runtime.frame(1.0f / 60);
  for (auto _ : state) {
    state.PauseTiming();
    // Fresh deaths each round: half the targets are down and unhandled, then dead and handled.
    // kor stays empty: the benchmark measures ticks, not removals.
    for (size_t i = 0; i < world.targets.size(); i += 2) {
      world.targets[i]->health = 0;
      world.targets[i]->atka = true;
      world.targets[i]->hat = false;
    }
    state.ResumeTiming();
    for (int f = 0; f < 60; ++f) world.runtime.frame(1.0f / 60);
  }
}
BENCHMARK(OneSecondOf1000HealthTicks)->Unit(benchmark::kMillisecond);

// What a fire button does each frame (`isInvoking`, then `invoke`) and a release does
// (`cancelInvoke` by name), with a thousand health ticks pending in the scene.
void InvokeCheckAndCancelAmong1000PendingTicks(benchmark::State& state) {
  HealthScene world;
  world.runtime.frame(1.0f / 60);  // every tick is pending now
  isledrop::HealthManager& caller = *world.targets.back();
  const Name tick("hos");
  for (auto _ : state) {
    benchmark::DoNotOptimize(caller.isInvoking(tick));
    caller.cancelInvoke(tick);
    benchmark::DoNotOptimize(caller.isInvoking(tick));
    caller.invoke(tick, 1);
  }
  state.counters["pending"] = static_cast<double>(world.scene().scheduler().pendingCalls());
}
BENCHMARK(InvokeCheckAndCancelAmong1000PendingTicks)->Unit(benchmark::kNanosecond);

}  // namespace
