// The survival workload: the survival arena (scenes/survival.yaml, through the scene loader) at
// wave 10 with its zombies:
// - the NetworkManager has put the player at its spawn point (0, 0, -6) as the scene loaded;
//   its health is raised to 1e6 so that no run ends in its death, and nobody fires;
// - after the first frame (the navigation mesh is built by then) the wave spawner is upgraded
//   nine times (wave 10: health 145, speed 2.8, damage 33), then spawns N zombies with those
//   values through its own SpawnEnemy, its two points moved for each pair to the ring of
//   radius 6 + 12 (k mod 5) / 4 m round the player at angle 2 pi k / N (the arena's half-size
//   is 20 m, so every zombie is within 20 m and follows the player every frame);
// - 60 frames a second; 120 frames of warm-up, then 600 measured frames, no input. The spawner
//   keeps sending its pair every 5 s, as in the game.
// N = 24 is one wave's minute of zombies, none killed; N = 240 every zombie of ten waves. The
// counters besides the cost are the behaviour to compare: strikes on the player, live zombies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/register.h"
#include "bench/bench_types.h"
#include "core/health_manager.h"
#include "enemies/spawners.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr int kUpgradesToWaveTen = 9;
constexpr float kPlayerHealth = 1e6f;  // every strike takes what the wave gives: the loss counts them
constexpr Vec3 kSpawnPoint{0, 0, -6};

struct Arena {
  Runtime runtime;
  Scene* scene = nullptr;
  isledrop::HealthManager* playerHealth = nullptr;
  isledrop::EnemySpawner* spawner = nullptr;

  explicit Arena(int zombies) {
    app::registerTypes();
    runtime.setScene(loadSceneFile(runtime, std::string(ISLEDROP_SOURCE_DIR) + "/scenes/survival.yaml"));
    scene = runtime.scene();
    SceneObject* player = scene->find("SurvivalPlayer");
    SceneObject* spawnerObject = scene->find("EnemySpawner");
    playerHealth = player ? player->getComponent<isledrop::HealthManager>() : nullptr;
    spawner = spawnerObject ? spawnerObject->getComponent<isledrop::EnemySpawner>() : nullptr;
    if (!playerHealth || !spawner || spawner->spawnPoints.size() != 2)
      throw std::runtime_error("survival: no player, or no spawner with two points");
    playerHealth->health = kPlayerHealth;
    runtime.frame(kFrame);
    for (int u = 0; u < kUpgradesToWaveTen; ++u) spawner->UpgradeEnemy();
    for (int k = 0; k < zombies; k += 2) spawnPair(k, zombies);
    for (int f = 1; f < kWarmUpFrames; ++f) runtime.frame(kFrame);
  }

  void spawnPair(int k, int zombies) {
    for (int i = 0; i < 2; ++i) {
      const int n = k + i;
      const float angle = 2 * kPi * static_cast<float>(n) / static_cast<float>(zombies);
      const float radius = 6 + 12 * static_cast<float>(n % 5) / 4;
      SceneObject* point = spawner->spawnPoints[static_cast<size_t>(i)].get();
      point->transform().setPosition(kSpawnPoint + Vec3(radius * std::sin(angle), 0, radius * std::cos(angle)));
      point->transform().setRotation(quatFromEuler({0, glm::degrees(angle) + 180, 0}));
    }
    spawner->spawnTimer = spawner->respawnDuration;
    spawner->SpawnEnemy();
  }

  int liveZombies() const {
    int n = 0;
    for (size_t i = 0; i < scene->rootCount(); ++i) {
      const SceneObject& o = scene->root(i);
      n += o.name == "Zombie" && !o.pendingDestroy();
    }
    return n;
  }
};

void SurvivalFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  double seconds = 0;
  int frames = 0, live = 0;
  double strikes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto arena = std::make_unique<Arena>(zombies);
    const float healthBefore = arena->playerHealth->health;
    const float damage = arena->spawner->currentDamage;
    state.ResumeTiming();
    seconds += bench::secondsOfFrames(arena->runtime, kMeasuredFrames, kFrame);
    state.PauseTiming();
    frames += kMeasuredFrames;
    strikes += std::round((healthBefore - arena->playerHealth->health) / damage);
    live = arena->liveZombies();
    arena.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = seconds * 1000 / frames;
  state.counters["strikes_per_run"] = strikes / static_cast<double>(state.iterations());
  state.counters["zombies_at_end"] = live;
}
BENCHMARK(SurvivalFrame)->ArgName("zombies")->Arg(24)->Arg(240)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
