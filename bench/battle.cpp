// The battle workload: the default map (scenes/map.yaml, through the scene loader) with N
// gunner bots cloned from its GunnerBot template, each with its walker and its ticks:
// - "remy" is put on open grass east of the lane, at (25, 0, 45), before the first frame (its
//   spawn is on a 6.5 m rock, with no ground round it for a ring of bots);
// - after the first frame (the navigation mesh and the terrain are built by then), bot k of N
//   stands a skin width (0.08 m) above the ground under the ring of radius 9 round remy at
//   angle 2 pi k / N, facing it: inside the walkers' MinDist (30), so they stand and face remy,
//   and inside the guns' MaxDist (10), so their ticks cast their rays and their guns hit;
// - 60 frames a second; 120 frames of warm-up, then 600 measured frames, no input.
// N = 0 is the same map without the ring: the difference is the bots' own cost. The counters
// besides the cost are the behaviour to compare: the bots' gun hits, the scene's objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register.h"
#include "bench/bench_types.h"
#include "enemies/enemy_ai.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/scene_file.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr Vec3 kBattleSpot{25, 0.1f, 45};
constexpr float kRingRadius = 9;
constexpr float kSkin = 0.08f;  // the controllers' skin width: bots stand that far above the ground

struct Battle {
  Runtime runtime;
  Scene* scene = nullptr;
  std::vector<isledrop::ENEMYAI*> ring;

  explicit Battle(int bots) {
    app::registerTypes();
    runtime.setScene(loadSceneFile(runtime, std::string(ISLEDROP_SOURCE_DIR) + "/scenes/map.yaml"));
    scene = runtime.scene();
    SceneObject* remy = scene->find("remy");
    const SceneObject* bot = scene->findTemplate("GunnerBot");
    if (!remy || !bot) throw std::runtime_error("battle: the map has no remy or no GunnerBot template");
    remy->transform().setPosition(kBattleSpot);
    runtime.frame(kFrame);
    for (int k = 0; k < bots; ++k) placeBot(*bot, k, bots);
    for (int f = 1; f < kWarmUpFrames; ++f) runtime.frame(kFrame);
  }

  void placeBot(const SceneObject& bot, int k, int bots) {
    const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(bots);
    const Vec3 above = kBattleSpot + Vec3(kRingRadius * std::sin(angle), 20, kRingRadius * std::cos(angle));
    RayHit ground;
    if (!Physics::raycast(*scene, above, {0, -1, 0}, ground, 40) || ground.object->name != "Island")
      throw std::runtime_error("battle: no open ground for bot " + std::to_string(k));
    const Quat facing = quatFromEuler({0, glm::degrees(angle) + 180, 0});
    SceneObject& clone = scene->instantiate(bot, ground.point + Vec3(0, kSkin, 0), facing);
    ring.push_back(clone.getComponentInChildren<isledrop::ENEMYAI>());
  }

  // The ring's hits so far: its guns' muzzle flashes play once for each.
  int gunHits() const {
    int hits = 0;
    for (const isledrop::ENEMYAI* bot : ring)
      if (const ParticleSystem* flash = bot->muzzleflash.get()) hits += flash->playCount;
    return hits;
  }
};

void BattleFrame(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  double seconds = 0;
  int frames = 0, hits = 0;
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>(bots);
    const int hitsBefore = battle->gunHits();
    state.ResumeTiming();
    seconds += bench::secondsOfFrames(battle->runtime, kMeasuredFrames, kFrame);
    state.PauseTiming();
    frames += kMeasuredFrames;
    hits += battle->gunHits() - hitsBefore;
    objects = battle->scene->objectCount();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = seconds * 1000 / frames;
  state.counters["gun_hits_per_run"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BattleFrame)->ArgName("bots")->Arg(0)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
