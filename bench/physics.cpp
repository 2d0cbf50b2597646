// Ray hits among 1 000 colliders: one ray at a time, and 1 000 rays cast alone or as one batch;
// a physics step with colliders without bodies moved by code, as a crowd moves them, and the
// crowd's forward rays with and without the step.
#include "platform/physics/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_types.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using namespace engine;

// A 10 x 10 x 10 lattice of unit boxes, 4 units apart; rays start outside it and point at a
// box picked in turn, so every ray passes near many colliders before its hit.
struct Lattice {
  Runtime runtime;
  PhysicsWorld* world = nullptr;
  Vec3 origin{-20, 18, -20};

  Lattice() {
    bench::registerBenchTypes();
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
    world = &scene.system<PhysicsWorld>();
  }

  // The i-th ray of a sequence that visits every box.
  RayQuery ray(int i) const {
    const int box = (i * 7) % 1000;
    const Vec3 target((box % 10) * 4, ((box / 10) % 10) * 4, ((box / 100) % 10) * 4);
    return {origin, glm::normalize(target - origin)};
  }
};

void NearestRayHitAmong1000Colliders(benchmark::State& state) {
  Lattice lattice;
  RayHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    const RayQuery ray = lattice.ray(i);
    i = (i + 1) % 1000;
    hits += lattice.world->raycast(ray.origin, ray.direction, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit fraction"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(NearestRayHitAmong1000Colliders);

constexpr int kRays = 1000;

std::vector<RayQuery> thousandRays(const Lattice& lattice) {
  std::vector<RayQuery> rays;
  for (int i = 0; i < kRays; ++i) rays.push_back(lattice.ray(i));
  return rays;
}

void ThousandRaysOneByOne(benchmark::State& state) {
  Lattice lattice;
  const std::vector<RayQuery> rays = thousandRays(lattice);
  RayHit hit;
  for (auto _ : state)
    for (const RayQuery& ray : rays) {
      lattice.world->raycast(ray.origin, ray.direction, hit);
      benchmark::DoNotOptimize(hit.distance);
    }
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(ThousandRaysOneByOne)->Unit(benchmark::kMicrosecond);

void ThousandRaysInOneBatch(benchmark::State& state) {
  Lattice lattice;
  const std::vector<RayQuery> rays = thousandRays(lattice);
  std::vector<RayHit> hits(rays.size());
  for (auto _ : state) benchmark::DoNotOptimize(lattice.world->raycastBatch(rays, hits));
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(ThousandRaysInOneBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Capsules without bodies (10, 100 or 1 000), 0.9 m apart on a large floor, each going round
// its own circle of radius 0.5 m at 3 m/s and facing where it goes: neighbours' boxes overlap,
// as in a crowd. One physics step per frame of 1/60 s. Run under `taskset -c K` as well: at
// every size, all cores should be no slower than one.
struct MovingCrowd {
  static constexpr float kStep = 1.0f / 60;
  Runtime runtime;
  PhysicsWorld* world = nullptr;
  std::vector<Transform*> movers;
  std::vector<RayQuery> rays;
  std::vector<RayHit> hits;
  int frame = 0;

  explicit MovingCrowd(int count) {
    bench::registerBenchTypes();
    runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
    Scene& scene = *runtime.scene();
    SceneObject& floor = scene.createObject("floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < count; ++i) {
      SceneObject& o = scene.createObject("mover");
      auto& capsule = o.addComponent<CapsuleCollider>();
      capsule.radius = 0.4f;
      capsule.height = 1.8f;
      capsule.center = {0, 0.9f, 0};
      movers.push_back(&o.transform());
    }
    world = &scene.system<PhysicsWorld>();
    move();
    world->fixedStep(kStep);  // everything joins and turns kinematic
  }

  void move() {
    const float t = static_cast<float>(frame++) * kStep;
    for (size_t i = 0; i < movers.size(); ++i) {
      const float angle = 6 * t + 0.7f * static_cast<float>(i);
      const Vec3 centre(0.9f * static_cast<float>(i % 32), 0, 0.9f * static_cast<float>(i / 32));
      movers[i]->setPosition(centre + 0.5f * Vec3(std::cos(angle), 0, std::sin(angle)));
      movers[i]->setRotation(glm::angleAxis(-angle, kUp));
    }
  }

  // Each one's ray 50 m ahead from its centre, all in one batch.
  void castForward() {
    rays.clear();
    for (const Transform* t : movers) rays.push_back({t->position() + Vec3(0, 0.9f, 0), t->forward(), 50});
    hits.resize(rays.size());
    benchmark::DoNotOptimize(world->raycastBatch(rays, hits));
  }
};

void StepWithCollidersMovedByCode(benchmark::State& state) {
  MovingCrowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.move();
    crowd.world->fixedStep(MovingCrowd::kStep);
  }
}
// 10, 100 and 1 000 colliders moved by code, timed on the wall clock (the step shares out).
void MoverCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("movers")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(StepWithCollidersMovedByCode)->Apply(MoverCounts);

// The same with each collider casting its forward ray after the step: fatter broad-phase
// boxes make the step cheaper and the rays dearer, and this weighs the two.
void StepAndForwardRaysWithCollidersMovedByCode(benchmark::State& state) {
  MovingCrowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.move();
    crowd.world->fixedStep(MovingCrowd::kStep);
    crowd.castForward();
  }
}
BENCHMARK(StepAndForwardRaysWithCollidersMovedByCode)->Apply(MoverCounts);

// The forward rays alone, into a crowd that stands still after its step: what a batch of rays
// into a crowd costs, without the step that moves it.
void ForwardRaysIntoACrowd(benchmark::State& state) {
  MovingCrowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.castForward();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ForwardRaysIntoACrowd)->Apply(MoverCounts);

}  // namespace
