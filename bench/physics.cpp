// The nearest ray hit among 1 000 colliders.
#include <benchmark/benchmark.h>

#include "bench_types.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;

// A 10 x 10 x 10 lattice of unit boxes, 4 units apart; rays start outside it and point at a
// box picked in turn, so every ray passes near many colliders before its hit.
void NearestRayHitAmong1000Colliders(benchmark::State& state) {
  bench::registerBenchTypes();
  Runtime runtime;
  runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
  Scene& scene = *runtime.scene();
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z) {
        SceneObject& o = scene.createObject("box");
        o.transform().localPosition = Vec3(x * 4, y * 4, z * 4);
        o.addComponent<BoxCollider>();
      }
  runtime.frame(0.02f);  // one physics step puts every collider in place
  PhysicsWorld& world = scene.system<PhysicsWorld>();
  const Vec3 origin(-20, 18, -20);
  RayHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    const Vec3 target((i % 10) * 4, ((i / 10) % 10) * 4, ((i / 100) % 10) * 4);
    hits += world.raycast(origin, glm::normalize(target - origin), hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
    i = (i + 7) % 1000;
  }
  state.counters["hit fraction"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(NearestRayHitAmong1000Colliders);

}  // namespace
