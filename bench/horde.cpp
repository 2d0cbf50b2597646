// The horde workload, defined exactly so that other engines can run the same (the Godot peer in
// ../shared/peers/godot does; bench/horde_vs_godot.sh runs both and prints the ratios):
// - a 400 x 400 static ground whose top is y = 0, and 20 static 2 x 3 x 10 walls, wall i on a
//   ring of radius 45 + 20 (i mod 5) at angle 2 pi i / 20 + 0.2, its long side tangential;
// - the navigation mesh built at load for an agent of radius 0.4, height 1.8, climb 0.9 and
//   slope 45 degrees, on 0.3 x 0.2 cells;
// - a target going round a circle of radius 30 about the centre at 3 m/s, moved at the start
//   of every frame;
// - N zombies: `Chasing` with its crowd agent (speed 3) and a capsule of radius 0.4 and height
//   1.8, zombie k on ring k mod 10 (radius 60 + 10 j) at angle 2 pi floor(k / 10) / ceil(N / 10)
//   + 0.37 j, facing the centre; each also casts one ray 50 m forward from its capsule's centre
//   every frame, after moving (all of a frame's rays go to the physics world as one batch);
// - 60 frames a second, one physics step per frame.
// The time is that of the frames only, after the load. The counters are the behaviour to
// compare: strikes, path queries (destination changes), zombie-frames within 20 m of the
// target, ray hits, the mean final distance to the target and a checksum of final positions.
// `peak_mb` is the process's peak resident set so far (getrusage), not that of one case: run a
// case alone (--benchmark_filter) to read its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/game_types.h"
#include "bench/horde_world.h"
#include "core/health_manager.h"
#include "enemies/chasing.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = bench::kHordeFrame;
constexpr float kTargetHealth = 1e6f;  // every strike takes 1: the loss counts the strikes

float horizontalDistance(Vec3 a, Vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The process's peak resident set in MB (Linux gives ru_maxrss in KiB).
double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Goes round the circle; created before the zombies, so it moves first in every frame.
class CircleTarget : public Component {
 public:
  void update() override { transform().localPosition = bench::hordeTargetAt(static_cast<int>(time().frameCount())); }
};

// Casts the frame's forward rays together, once every zombie has given its own: it is created
// after the zombies, so its late update comes after theirs. It counts the rays that hit.
class HordeRays : public Component {
 public:
  void add(const RayQuery& ray) { rays_.push_back(ray); }
  void lateUpdate() override;
  int hits() const { return hits_; }

 private:
  std::vector<RayQuery> rays_;
  std::vector<RayHit> answers_;
  int hits_ = 0;
};

// What the workload adds to each zombie: the forward ray after the move, and the counts.
class HordeProbe : public Component {
 public:
  Ref<NavAgent> agent;
  Ref<SceneObject> target;
  Ref<HordeRays> rays;
  Vec3 lastDestination{0, 0, 0};
  int pathQueries = 0;
  int nearFrames = 0;

  void lateUpdate() override {
    const NavAgent* a = agent.get();
    const SceneObject* t = target.get();
    if (!a || !t) return;
    if (a->destination() != lastDestination) {
      ++pathQueries;
      lastDestination = a->destination();
    }
    const Vec3 at = transform().position();
    if (horizontalDistance(at, t->transform().position()) <= 20) ++nearFrames;
    if (HordeRays* r = rays.get()) r->add({at + Vec3{0, 0.9f, 0}, transform().forward(), 50});
  }
};

void HordeRays::lateUpdate() {
  answers_.resize(rays_.size());
  hits_ += static_cast<int>(Physics::raycastBatch(scene(), rays_, answers_));
  rays_.clear();
}

void registerHordeTypes() {
  static const bool registered = [] {
    bench::registerGameTypes();
    types().add<CircleTarget>("CircleTarget");
    types().add<HordeProbe>("HordeProbe");
    types().add<HordeRays>("HordeRays");
    return true;
  }();
  (void)registered;
}

struct Horde {
  Runtime runtime;
  Scene* scene = nullptr;
  SceneObject* target = nullptr;
  isledrop::HealthManager* targetHealth = nullptr;
  std::vector<HordeProbe*> probes;
  HordeRays* rays = nullptr;

  explicit Horde(int zombies) {
    registerHordeTypes();
    runtime.setScene(std::make_unique<Scene>(runtime, "horde"));
    scene = runtime.scene();
    bench::buildHordeWorld(*scene);
    buildTarget();
    for (int k = 0; k < zombies; ++k) addZombie(k, zombies);
    rays = &scene->createObject("Rays").addComponent<HordeRays>();
    for (HordeProbe* p : probes) p->rays = rays;
    if (!scene->system<NavCrowd>().mesh()) throw std::runtime_error("horde: no navigation mesh");
  }

  void buildTarget() {
    target = &scene->createObject("Target");
    target->transform().localPosition = {30, 0, 0};
    target->addComponent<CircleTarget>();
    targetHealth = &target->addComponent<isledrop::HealthManager>();
    targetHealth->health = kTargetHealth;
  }

  void addZombie(int k, int zombies) {
    const float a = bench::hordeSpawnAngle(k, zombies);
    SceneObject& zombie = scene->createObject("Zombie");
    zombie.transform().localPosition = bench::hordeSpawn(k, zombies);
    zombie.transform().setEulerAngles({0, glm::degrees(std::atan2(-std::cos(a), -std::sin(a))), 0});
    auto& capsule = zombie.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    zombie.addComponent<isledrop::HealthManager>();
    auto& agent = zombie.addComponent<NavAgent>();
    agent.speed = 3;
    agent.angularSpeed = 200;  // what the wave spawner gives zombies this slow
    agent.radius = 0.4f;
    agent.height = 1.8f;
    auto& chasing = zombie.addComponent<isledrop::Chasing>();
    chasing.target = target;
    chasing.damage = 1;
    auto& probe = zombie.addComponent<HordeProbe>();
    probe.agent = &agent;
    probe.target = target;
    probes.push_back(&probe);
  }

  void report(benchmark::State& state, int frames, double seconds, double loadSeconds) const {
    int queries = 0, near = 0;
    double distance = 0, checksum = 0;
    for (const HordeProbe* p : probes) {
      queries += p->pathQueries;
      near += p->nearFrames;
      const Vec3 at = p->transform().position();
      distance += horizontalDistance(at, target->transform().position());
      checksum += std::abs(at.x) + std::abs(at.z);
    }
    state.counters["ms_per_frame"] = seconds * 1000 / frames;
    state.counters["load_ms"] = loadSeconds * 1000;
    state.counters["strikes"] = std::round(kTargetHealth - targetHealth->health);
    state.counters["repaths"] = queries;
    state.counters["near_frames"] = near;
    state.counters["ray_hits"] = rays->hits();
    state.counters["mean_dist"] = distance / static_cast<double>(probes.size());
    state.counters["checksum"] = checksum;
    state.counters["peak_mb"] = peakResidentMegabytes();
  }
};

void HordeChase(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    const auto loadStart = Clock::now();
    Horde horde(zombies);
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int f = 0; f < frames; ++f) horde.runtime.frame(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    horde.report(state, frames, seconds, loadSeconds);
  }
}
BENCHMARK(HordeChase)
    ->ArgNames({"N", "frames"})
    ->Args({10, 600})
    ->Args({100, 600})
    ->Args({500, 600})
    ->Args({1000, 600})
    ->Args({2000, 600})
    ->Args({10000, 600})
    ->Args({100, 3000})
    ->Args({500, 3000})
    ->Args({1000, 3000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
