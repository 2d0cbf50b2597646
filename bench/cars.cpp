// The cars workload: the default map (scenes/map.yaml, through the scene loader) with N cars
// driving one loop round the open east side of the island, traffic-like:
// - the loop runs (14, 0, 0) -> (36, 0, 0) -> (36, 0, 70) -> (14, 0, 70) and back, 184 m;
// - car k of N starts on it 184 k / N metres along, a little above the ground, facing the way
//   round, its driver heading for the next corner at 30 km/h (10 in the corners);
// - each car is a 1200 kg box on four raycast wheels (CarController) with a CarDriver;
// - 60 frames a second; 120 frames of warm-up, then 600 measured frames, no input.
// N = 0 is the same map without cars: the difference is the cars' own cost. Beside the cost,
// the cars' mean speed at the end says they were driving, not stuck.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register.h"
#include "bench/bench_types.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/scene_file.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_driver.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr std::array<Vec3, 4> kCorners{Vec3{14, 0, 0}, Vec3{36, 0, 0}, Vec3{36, 0, 70}, Vec3{14, 0, 70}};
constexpr float kRideHeight = 1.0f;  // the car's centre above the ground when placed

struct Traffic {
  Runtime runtime;
  Scene* scene = nullptr;
  std::vector<CarController*> cars;

  explicit Traffic(int count) {
    app::registerTypes();
    runtime.setScene(loadSceneFile(runtime, std::string(ISLEDROP_SOURCE_DIR) + "/scenes/map.yaml"));
    scene = runtime.scene();
    runtime.frame(kFrame);  // the terrain's collider is built by then
    SceneObject& route = scene->createObject("Loop");
    for (const Vec3& corner : kCorners) scene->createObject("Corner", &route).transform().localPosition = corner;
    for (int k = 0; k < count; ++k) placeCar(route, static_cast<float>(k) / static_cast<float>(count));
    for (int f = 1; f < kWarmUpFrames; ++f) runtime.frame(kFrame);
  }

  // At `fraction` of the way round the loop, on the side it falls on.
  void placeCar(SceneObject& route, float fraction) {
    float along = fraction * perimeter();
    size_t side = 0;
    while (along > sideLength(side)) along -= sideLength(side++);
    const Vec3 from = kCorners[side], to = kCorners[(side + 1) % kCorners.size()];
    const Vec3 spot = from + glm::normalize(to - from) * along;
    RayHit ground;
    if (!Physics::raycast(*scene, spot + Vec3(0, 20, 0), {0, -1, 0}, ground, 40))
      throw std::runtime_error("cars: no ground under the loop at " + std::to_string(fraction));
    SceneObject& car = scene->createObject("BenchCar");
    car.transform().setPosition(ground.point + Vec3(0, kRideHeight, 0));
    car.transform().setRotation(lookRotation(to - from));
    car.addComponent<BoxCollider>().size = {1.8f, 0.8f, 4};
    car.addComponent<Rigidbody>().mass = 1200;
    auto& controller = car.addComponent<CarController>();
    for (float x : {-0.8f, 0.8f})
      for (float z : {1.4f, -1.4f}) controller.wheels.push_back({{x, -0.2f, z}, 0.35f, 0.35f, z > 0, z < 0});
    auto& driver = car.addComponent<CarDriver>();
    driver.route = &route;
    driver.cruiseSpeed = 30;
    driver.cornerSpeed = 10;
    driver.currentWaypoint = static_cast<int>((side + 1) % kCorners.size());
    cars.push_back(&controller);
  }

  static float sideLength(size_t side) { return glm::distance(kCorners[side], kCorners[(side + 1) % kCorners.size()]); }
  static float perimeter() {
    float total = 0;
    for (size_t side = 0; side < kCorners.size(); ++side) total += sideLength(side);
    return total;
  }

  float meanSpeed() const {
    float total = 0;
    for (const CarController* car : cars) total += car->speed;
    return cars.empty() ? 0 : total / static_cast<float>(cars.size());
  }
};

void CarsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double seconds = 0, speeds = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto traffic = std::make_unique<Traffic>(count);
    state.ResumeTiming();
    seconds += bench::secondsOfFrames(traffic->runtime, kMeasuredFrames, kFrame);
    state.PauseTiming();
    frames += kMeasuredFrames;
    speeds += traffic->meanSpeed();
    traffic.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = seconds * 1000 / frames;
  state.counters["mean_kmh_at_end"] = speeds / static_cast<double>(state.iterations());
}
BENCHMARK(CarsFrame)->ArgName("cars")->Arg(0)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Iterations(5)->Unit(
    benchmark::kMillisecond);

}  // namespace
