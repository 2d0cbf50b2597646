// The battle island (scenes/battle.yaml, through the scene loader), at 60 frames a second:
// - IslandLoad: the file read into a scene, its first frame and the navigation mesh built from
//   its terrain (what the match waits for before the plane takes off);
// - IslandFrame: one frame on the ground with all the loot lying on the strip, the map's crate
//   coming down and every opponent switched on. remy dives at 3 s and lands at about 6.2 s;
//   the measured frames start a second after the landing, and it stands still meanwhile, so
//   the zombies walk at it and the bots close in. The frames are a fixed number, so every run
//   measures the same stretch of the match.
// - IslandFrameWithCars: the same frames with the island's cars driving its road: remy gets
//   into its car as the enter button does, which then drives itself round the road (its pedals
//   let go, a driver put on it), and the police car and the parked car drive the loop too. The
//   cars' mean speed at the end says they were driving, not stuck.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/scenefile/scene_file.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_driver.h"
#include "player/moves.h"
#include "skydrop/plane.h"
#include "vehicles/carente.h"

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

  // remy in its car, and every car on the road driving the loop.
  std::vector<const CarController*> driveTheCars() {
    SceneObject* road = scene->find("Road");
    auto* door = componentOn<isledrop::carente>(scene->findPath("PlayerCar/Boarding"));
    if (!road || !door) throw std::runtime_error("island: no road or no way into the player's car");
    door->entercar();
    SceneObject* playerCar = scene->findPath("PlayerCar");
    auto& own = *componentOn<CarController>(playerCar);
    own.gasPedal = {};
    own.brakePedal = {};
    own.steeringWheel = {};
    playerCar->addComponent<CarDriver>().route = road;
    std::vector<const CarController*> cars{&own};
    for (const char* path : {"PoliceCar", "Parked/Blue", "Parked/Green"}) {
      SceneObject* car = scene->findPath(path);
      if (!car->activeSelf()) continue;  // the parked car the match did not draw
      auto* driver = componentOn<CarDriver>(car);
      driver->route = road;
      driver->setEnabled(true);
      cars.push_back(componentOn<CarController>(car));
    }
    return cars;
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

void IslandFrameWithCars(benchmark::State& state) {
  registerOnce();
  auto island = std::make_unique<Island>();
  island->dropToTheGround();
  const auto cars = island->driveTheCars();
  for (auto _ : state) island->frame();
  float speeds = 0;
  for (const CarController* car : cars) speeds += car->speed;
  state.counters["cars"] = static_cast<double>(cars.size());
  state.counters["mean_kmh_at_end"] = speeds / static_cast<float>(cars.size());
}
BENCHMARK(IslandFrameWithCars)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
