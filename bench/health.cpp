// One second of the once-a-second death tick of 1 000 HealthManagers, half of them dead:
// each tick looks "remy" up by name, so this is also the cost of that lookup in a scene of
// about 2 000 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/health_manager.h"
#include "game/register.h"
#include "core/lastandfirstscreen.h"
#include "core/soundfilesmanage.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/register.h"

namespace {

using namespace engine;

void OneSecondOf1000HealthTicks(benchmark::State& state) {
  [[maybe_unused]] static const bool registered = [] {
    registerPlatformTypes(types());
    isledrop::registerGameTypes(types());
    return true;
  }();
  Runtime runtime;
  runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
  Scene& scene = *runtime.scene();
  std::vector<isledrop::HealthManager*> targets;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& target = scene.createObject("target");
    scene.createObject("body", &target);
    targets.push_back(&target.addComponent<isledrop::HealthManager>());
  }
  SceneObject& remy = scene.createObject("remy");  // last, so every lookup walks the scene
  remy.addComponent<isledrop::soundfilesmanage>();
  remy.addComponent<isledrop::lastandfirstscreen>();
  runtime.frame(1.0f / 60);
  for (auto _ : state) {
    state.PauseTiming();
    // Fresh deaths each round: half the targets are down and unhandled, then dead and handled.
    // kor stays empty: the benchmark measures ticks, not removals.
    for (size_t i = 0; i < targets.size(); i += 2) {
      targets[i]->health = 0;
      targets[i]->atka = true;
      targets[i]->hat = false;
    }
    state.ResumeTiming();
    for (int f = 0; f < 60; ++f) runtime.frame(1.0f / 60);
  }
}
BENCHMARK(OneSecondOf1000HealthTicks)->Unit(benchmark::kMillisecond);

}  // namespace
