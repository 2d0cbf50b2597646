// The engine's own costs: a frame of a large scene, cloning a template, and spreading a loop
// over the cores.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_types.h"
#include "platform/core/object.h"
#include "platform/core/parallel.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace {

using namespace engine;

// 10 000 objects in 100 groups of 100; every tenth has a per-frame step.
void FrameOf10000Objects(benchmark::State& state) {
  bench::registerBenchTypes();
  Runtime runtime;
  runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
  Scene& scene = *runtime.scene();
  for (int g = 0; g < 100; ++g) {
    SceneObject& group = scene.createObject("group");
    for (int i = 0; i < 100; ++i) {
      SceneObject& o = scene.createObject("item", &group);
      o.transform().localPosition = Vec3(i, 0, g);
      if (i % 10 == 0)
        o.addComponent<bench::Spinner>();
      else
        o.addComponent<bench::Payload>();
    }
  }
  runtime.frame(1.0f / 60);
  for (auto _ : state) runtime.frame(1.0f / 60);
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(FrameOf10000Objects)->Unit(benchmark::kMicrosecond);

// A template of 20 objects (a root with 19 children), each with a component that links
// back to the root; each clone is destroyed at the end of its frame.
void CloneTemplateOf20Objects(benchmark::State& state) {
  bench::registerBenchTypes();
  Runtime runtime;
  runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
  Scene& scene = *runtime.scene();
  SceneObject& root = scene.createTemplate("Bot");
  root.addComponent<bench::Payload>();
  for (int i = 0; i < 19; ++i) {
    SceneObject& part = scene.createObject("part", &root);
    part.addComponent<bench::Payload>().link = &root;
  }
  for (auto _ : state) {
    SceneObject& copy = scene.instantiate(root, Vec3(0), Quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(&copy);
    scene.destroy(copy);
    state.PauseTiming();
    runtime.frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(CloneTemplateOf20Objects)->Unit(benchmark::kMicrosecond);

// A chain of dependent multiplications the optimiser cannot drop: about a nanosecond a step.
float busyWork(size_t item, int64_t steps) {
  float x = 1.0f + static_cast<float>(item) * 1e-6f;
  for (int64_t k = 0; k < steps; ++k) x = x * 0.999999f + 1e-7f;
  return x;
}

// A loop of `items` items of `steps` steps each, spread over every core one item at a time or
// run on the calling thread: where the two meet is the size below which a loop had better stay
// here (the grain of forEachInParallel).
void LoopOnAllCoresOrHere(benchmark::State& state) {
  const auto items = static_cast<size_t>(state.range(0));
  const int64_t steps = state.range(1);
  const bool spread = state.range(2) != 0;
  std::vector<float> out(items);
  for (auto _ : state) {
    forEachInParallel(items, spread ? 1 : items, [&](size_t i) { out[i] = busyWork(i, steps); });
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(LoopOnAllCoresOrHere)
    ->ArgNames({"items", "steps", "spread"})
    ->ArgsProduct({{16, 64, 256, 1024}, {100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
