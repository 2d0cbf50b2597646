// The horde's crowd alone, against the library it is built from. The navigation mesh is the
// horde's (bench/horde.cpp: the 400 x 400 ground and its 20 walls, built for an agent of radius
// 0.4, height 1.8, climb 0.9 and slope 45 degrees on 0.3 x 0.2 cells, through our NavMesh), and
// N agents (radius 0.4, height 1.8, speed 3, acceleration 8, Detour's "medium" avoidance, 8
// radii of neighbour reach, separation weight 2, no shortcut by sight) stand at the horde's
// spawn points and chase its target round its circle, asking for it as `Chasing` does: every
// frame within 20 m, else every 2 to 5 s by distance. 600 frames at 60 a second.
// - DetourCrowd: Detour's own dtCrowd (libDetourCrowd) given the mesh; one thread, as Detour
//   runs.
// - OurCrowd: the same through the scene's NavCrowd and NavAgents on bare objects, on every
//   core (run it under `taskset -c K` for one core); also 10, 100 and 300 agents, the sizes
//   the crowd's loops choose between one thread and all from.
// Left out: physics (no colliders or controllers on the agents, so objects are placed, never
// swept), the rays, strikes and every other component. ms_per_frame is the frame loop only;
// repaths counts the destinations that changed; mean_dist is the mean level distance to the
// target at the end.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench_types.h"
#include "horde_agent.h"
#include "horde_world.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = bench::kHordeFrame;
constexpr int kFrames = 600;
constexpr float kNear = 20;  // within it the target is asked for every frame

float levelDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// When an agent next asks for the target: as Chasing's slow refresh, by distance.
int framesToNextAsk(float distance) {
  const float seconds = distance <= 40 ? 2 : distance <= 60 ? 3 : distance <= 80 ? 4 : 5;
  return static_cast<int>(std::lround(seconds / kFrame));
}

// The horde's ground and walls in a scene, whose NavCrowd builds the mesh.
struct HordeGround {
  Runtime runtime;
  Scene* scene = nullptr;

  HordeGround() {
    bench::registerBenchTypes();
    runtime.setScene(std::make_unique<Scene>(runtime, "horde"));
    scene = runtime.scene();
    bench::buildHordeWorld(*scene);
  }

  const NavMesh& mesh() {
    const NavMesh* mesh = scene->system<NavCrowd>().mesh();
    if (!mesh) throw std::runtime_error("horde_dtcrowd: no navigation mesh");
    return *mesh;
  }
};

// Who asks for the target in a frame, and how many asks changed a destination.
struct Asking {
  std::vector<int> nextAsk;
  std::vector<Vec3> asked;
  int repaths = 0;

  explicit Asking(int agents)
      : nextAsk(static_cast<size_t>(agents), 0), asked(static_cast<size_t>(agents), Vec3(NAN)) {}

  bool asks(size_t k, int frame, float distance) {
    if (distance > kNear && frame < nextAsk[k]) return false;
    if (distance > kNear) nextAsk[k] = frame + framesToNextAsk(distance);
    return true;
  }
  void remember(size_t k, Vec3 destination) {
    if (destination != asked[k]) ++repaths;
    asked[k] = destination;
  }
};

void report(benchmark::State& state, double seconds, const Asking& asking, double distances, int agents) {
  state.counters["ms_per_frame"] = seconds * 1000 / kFrames;
  state.counters["repaths"] = asking.repaths;
  state.counters["mean_dist"] = distances / agents;
}

void DetourCrowd(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    HordeGround world;
    const NavMesh& mesh = world.mesh();
    struct FreeCrowd {
      void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
    crowd->init(agents, 0.4f, &mesh.detour());
    const dtObstacleAvoidanceParams avoidance = mediumAvoidance();
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    dtCrowdAgentParams params = bench::hordeAgentParams();
    params.pathOptimizationRange = 0.4f * 30;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
    std::vector<int> ids;
    for (int k = 0; k < agents; ++k) {
      NavPoint at;
      if (!mesh.nearest(bench::hordeSpawn(k, agents), {1, 1, 1}, at))
        throw std::runtime_error("horde_dtcrowd: spawn off the mesh");
      ids.push_back(crowd->addAgent(&at.position.x, &params));
    }
    Asking asking(agents);
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      const Vec3 target = bench::hordeTargetAt(f);
      for (size_t k = 0; k < ids.size(); ++k) {
        const float* at = crowd->getAgent(ids[k])->npos;
        if (!asking.asks(k, f, levelDistance({at[0], at[1], at[2]}, target))) continue;
        NavPoint to;
        if (!mesh.nearest(target, {5, 1.8f, 5}, to)) continue;
        crowd->requestMoveTarget(ids[k], to.polygon, &to.position.x);
        asking.remember(k, to.position);
      }
      crowd->update(kFrame, nullptr);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double distances = 0;
    for (const int id : ids) {
      const float* at = crowd->getAgent(id)->npos;
      distances += levelDistance({at[0], at[1], at[2]}, bench::hordeTargetAt(kFrames - 1));
    }
    report(state, seconds, asking, distances, agents);
  }
}

void OurCrowd(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    HordeGround world;
    world.mesh();
    std::vector<NavAgent*> walkers;
    for (int k = 0; k < agents; ++k) {
      SceneObject& o = world.scene->createObject("Walker");
      o.transform().localPosition = bench::hordeSpawn(k, agents);
      auto& agent = o.addComponent<NavAgent>();
      agent.speed = 3;
      agent.radius = 0.4f;
      agent.height = 1.8f;
      walkers.push_back(&agent);
    }
    Asking asking(agents);
    state.ResumeTiming();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      const Vec3 target = bench::hordeTargetAt(f);
      for (size_t k = 0; k < walkers.size(); ++k) {
        if (!asking.asks(k, f, levelDistance(walkers[k]->transform().position(), target))) continue;
        if (walkers[k]->setDestination(target)) asking.remember(k, walkers[k]->destination());
      }
      world.runtime.frame(kFrame);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double distances = 0;
    for (const NavAgent* w : walkers)
      distances += levelDistance(w->transform().position(), bench::hordeTargetAt(kFrames - 1));
    report(state, seconds, asking, distances, agents);
  }
}

BENCHMARK(DetourCrowd)->ArgName("N")->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OurCrowd)->ArgName("N")->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
