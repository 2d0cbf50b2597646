// Loading a scene file of 1 000 objects.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_types.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"

namespace {

// 100 groups of 10 objects; each object has a box collider and a component with a
// reference to its group, so the loader resolves 900 references.
std::string sceneOf1000Objects() {
  std::ostringstream y;
  y << "objects:\n";
  for (int g = 0; g < 100; ++g) {
    y << "  - name: group" << g << "\n    position: [" << g << ", 0, 0]\n    children:\n";
    for (int i = 0; i < 9; ++i)
      y << "      - name: item" << i << "\n        position: [0, " << i << ", 0]\n        components:\n"
        << ""
        << "          - {type: BoxCollider, size: [1, 1, 1]}\n"
        << "          - {type: Payload, value: " << i << ", link: {object: group" << g << "}}\n";
  }
  return y.str();
}

void LoadSceneOf1000Objects(benchmark::State& state) {
  bench::registerBenchTypes();
  const std::string text = sceneOf1000Objects();
  engine::Runtime runtime;
  size_t objects = 0;
  for (auto _ : state) {
    auto scene = engine::loadSceneText(runtime, text, "bench.yaml");
    objects = scene->objectCount();
    benchmark::DoNotOptimize(scene.get());
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
