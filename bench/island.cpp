// The battle island (scenes/battle.yaml, through the scene loader), at 60 frames a second:
// - IslandLoad: the file read into a scene, its first frame and the navigation mesh built from
//   its terrain (what the match waits for before the plane takes off);
// - IslandFrame: one frame on the ground with all the loot lying on the strip, the map's crate
//   coming down and every opponent switched on. remy dives at 3 s and lands at about 6.2 s;
//   the measured frames start a second after the landing, and it stands still meanwhile, so
//   the zombies walk at it and the bots close in. The frames are a fixed number, so every run
//   measures the same stretch of the match.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/register.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/scenefile/scene_file.h"
#include "player/moves.h"
#include "skydrop/plane.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr double kDiveAt = 3;
constexpr double kLandingLimit = 15;  // seconds; a drop slower than this is a broken scene
constexpr int kFramesAfterLanding = 60;
constexpr int kMeasuredFrames = 1200;

const std::string kIsland = std::string(ISLEDROP_SOURCE_DIR) + "/scenes/battle.yaml";

void registerOnce() {
  static const bool registered = (app::registerTypes(), true);
  (void)registered;
}

struct Island {
  Runtime runtime;
  Scene* scene = nullptr;

  Island() {
    runtime.setScene(loadSceneFile(runtime, kIsland));
    scene = runtime.scene();
  }
  void frame() { runtime.frame(kFrame); }
  double now() { return runtime.time().timeExact(); }

  // Dives as the dive button does and waits for the first touch-down.
  void dropToTheGround() {
    auto* clock = componentOn<isledrop::mapopener>(scene->find("Flight"));
    const isledrop::roll* landing = componentOn<isledrop::roll>(scene->findPath("remy"));
    if (!clock || !landing) throw std::runtime_error("island: no plane clock or no remy aboard");
    while (now() < kDiveAt) frame();
    clock->leaveplane();
    while (landing->firstland) {
      if (now() > kLandingLimit) throw std::runtime_error("island: remy never landed");
      frame();
    }
    for (int f = 0; f < kFramesAfterLanding; ++f) frame();
  }
};

void IslandLoad(benchmark::State& state) {
  registerOnce();
  size_t objects = 0;
  for (auto _ : state) {
    Island island;
    island.frame();
    const NavMesh* mesh = island.scene->system<NavCrowd>().mesh();
    if (!mesh) throw std::runtime_error("island: no navigation mesh");
    benchmark::DoNotOptimize(mesh);
    objects = island.scene->objectCount();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(IslandLoad)->Unit(benchmark::kMillisecond);

void IslandFrame(benchmark::State& state) {
  registerOnce();
  auto island = std::make_unique<Island>();
  island->dropToTheGround();
  for (auto _ : state) island->frame();
  state.counters["objects"] = static_cast<double>(island->scene->objectCount());
}
BENCHMARK(IslandFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
