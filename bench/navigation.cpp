// The navigation mesh of a 400 x 400 m ground with 20 walls, one crowd update of 1 000 agents
// chasing a point that moves, and the corners and the avoidance of the horde's agents.
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/horde_agent.h"
#include "bench/horde_world.h"
#include "bench_types.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_avoidance.h"
#include "platform/navigation/nav_corners.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_move.h"
#include "platform/navigation/nav_portals.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 30;

// The ground's top at y = 0, and 2 x 3 x 10 walls in a ring of 100 m radius, each turned to
// face the centre.
struct WalledGround {
  Runtime runtime;
  Scene scene{runtime};

  WalledGround() {
    bench::registerBenchTypes();
    SceneObject& ground = scene.createObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.addComponent<BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < 20; ++i) {
      const float degrees = static_cast<float>(i) * 18;
      const float a = glm::radians(degrees);
      SceneObject& wall = scene.createObject("Wall");
      wall.transform().localPosition = {100 * std::sin(a), 1.5f, 100 * std::cos(a)};
      wall.transform().setEulerAngles({0, degrees + 90, 0});
      wall.addComponent<BoxCollider>().size = {2, 3, 10};
    }
  }
};

void NavMeshOf400x400GroundWith20Walls(benchmark::State& state) {
  WalledGround world;
  const NavMeshSettings settings;
  int tiles = 0, polygons = 0;
  for (auto _ : state) {
    const NavGeometry geometry = collectStaticGeometry(world.scene);
    const std::unique_ptr<NavMesh> mesh = NavMesh::build(geometry, settings);
    tiles = mesh->tileCount();
    polygons = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = polygons;
}
BENCHMARK(NavMeshOf400x400GroundWith20Walls)->Unit(benchmark::kMillisecond);

// 1 000 agents on a 40 x 25 grid 2 m apart inside the ring of walls; the point they chase goes
// round a 60 m circle at 5 m/s. Each update, the agents whose turn it is (every agent with
// range(0) = 1, one in 30 with 30, as a once-a-second tick at 30 frames a second would) give
// it to their agent as the new destination; then the crowd steps once.
void CrowdUpdateOf1000AgentsChasingAMovingPoint(benchmark::State& state) {
  WalledGround world;
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = world.scene.createObject("Zombie");
    o.transform().localPosition = {-40 + static_cast<float>(i % 40) * 2, 0, -25 + static_cast<float>(i / 40) * 2};
    agents.push_back(&o.addComponent<NavAgent>());
  }
  NavCrowd& crowd = world.scene.system<NavCrowd>();
  const int every = static_cast<int>(state.range(0));
  int frame = 0;
  auto update = [&] {
    const float t = static_cast<float>(frame) * kFrame;
    const Vec3 point(60 * std::cos(t / 12), 0, 60 * std::sin(t / 12));
    for (size_t i = static_cast<size_t>(frame % every); i < agents.size(); i += static_cast<size_t>(every))
      agents[i]->setDestination(point);
    crowd.frameStep(kFrame);
    ++frame;
  };
  for (int i = 0; i < 90; ++i) update();  // three seconds: every agent on its way
  for (auto _ : state) update();
  float speed = 0;
  for (const NavAgent* a : agents) speed += glm::length(a->velocity());
  state.counters["mean speed"] = speed / static_cast<float>(agents.size());
}
BENCHMARK(CrowdUpdateOf1000AgentsChasingAMovingPoint)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

// The next 4 corners of 1 000 corridors on the horde's mesh, each from a zombie's spawn point to
// a point of the target's circle, found by the crowd (range(0) = 0: nav_corners.h) or by Detour's
// dtPathCorridor::findCorners (1). The same corners either way; the time is per corridor.
void CornersOf1000HordeCorridors(benchmark::State& state) {
  constexpr int kCorridors = 1000, kMostPolygons = 256, kCorners = 4;
  bench::registerBenchTypes();
  Runtime runtime;
  Scene scene(runtime);
  bench::buildHordeWorld(scene);
  const std::unique_ptr<NavMesh> mesh = NavMesh::build(collectStaticGeometry(scene), scene.settings.navMesh);
  dtNavMeshQuery& query = mesh->query();
  std::vector<dtPathCorridor> corridors(kCorridors);
  int polygons = 0;
  for (int k = 0; k < kCorridors; ++k) {
    NavPoint from, to;
    mesh->nearest(bench::hordeSpawn(k, kCorridors), {2, 2, 2}, from);
    mesh->nearest(bench::hordeTargetAt(k * 37), {2, 2, 2}, to);
    dtPolyRef path[kMostPolygons];
    int length = 0;
    query.findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &mesh->filter(), path, &length,
                   kMostPolygons);
    corridors[static_cast<size_t>(k)].init(kMostPolygons);
    corridors[static_cast<size_t>(k)].reset(from.polygon, &from.position.x);
    corridors[static_cast<size_t>(k)].setCorridor(&to.position.x, path, length);
    polygons += length;
  }
  const bool detours = state.range(0) == 1;
  float verts[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef polys[kCorners];
  CornerEnds ends;
  int corners = 0;
  for (auto _ : state) {
    corners = 0;
    for (dtPathCorridor& c : corridors)
      corners += detours ? c.findCorners(verts, flags, polys, kCorners, &query, &mesh->filter())
                         : findCorners(c, mesh->portals(), query, mesh->filter(), ends, verts, flags, polys, kCorners);
    benchmark::DoNotOptimize(verts);
  }
  state.counters["corners"] = corners;
  state.counters["mean polygons"] = static_cast<double>(polygons) / kCorridors;
  state.counters["per corridor"] =
      benchmark::Counter(kCorridors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CornersOf1000HordeCorridors)->ArgName("detour")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The horde's 1 000 agents on their way, 5 s after they set out from their spawn points for one
// point of the target's circle: each one's corridor and the step it takes in a frame.
struct HordeMoves {
  static constexpr int kAgents = 1000, kFrames = 300, kMostPolygons = 256;
  Runtime runtime;
  Scene scene{runtime};
  std::unique_ptr<NavMesh> mesh;
  std::vector<dtPathCorridor> corridors{kAgents};
  std::vector<Vec3> steps;

  HordeMoves() {
    bench::registerBenchTypes();
    bench::buildHordeWorld(scene);
    mesh = NavMesh::build(collectStaticGeometry(scene), scene.settings.navMesh);
    Crowd crowd(*mesh, mediumAvoidance(), 0.4f * 8);
    NavPoint target;
    mesh->nearest(bench::hordeTargetAt(0), {2, 2, 2}, target);
    for (int k = 0; k < kAgents; ++k) {
      NavPoint at;
      mesh->nearest(bench::hordeSpawn(k, kAgents), {2, 2, 2}, at);
      crowd.requestMoveTarget(crowd.add(at, bench::hordeAgentParams()), target);
    }
    for (int f = 0; f < kFrames; ++f) crowd.update(bench::kHordeFrame, [](int) {});
    for (int k = 0; k < kAgents; ++k) {
      const dtPathCorridor& walked = crowd.agent(k).corridor;
      dtPathCorridor& c = corridors[static_cast<size_t>(k)];
      c.init(kMostPolygons);
      c.reset(walked.getFirstPoly(), walked.getPos());
      c.setCorridor(walked.getTarget(), walked.getPath(), walked.getPathCount());
      const float* v = crowd.agent(k).vel;
      steps.emplace_back(v[0] * bench::kHordeFrame, v[1] * bench::kHordeFrame, v[2] * bench::kHordeFrame);
    }
  }
};

// The horde's agents' corridors moved along the mesh by a frame's step and back, by the crowd's
// mover (range(0) = 0: nav_move.h) or by Detour's dtPathCorridor::movePosition (1). The same
// corridors either way; the time is per move.
void MovesOf1000HordeCorridors(benchmark::State& state) {
  static HordeMoves horde;  // made once for both
  dtNavMeshQuery& query = horde.mesh->query();
  const dtQueryFilter& filter = horde.mesh->filter();
  CorridorMover mover(horde.mesh->surface(), HordeMoves::kMostPolygons);
  const bool detours = state.range(0) == 1;
  const auto move = [&](dtPathCorridor& c, const float* to) {
    return detours ? c.movePosition(to, &query, &filter) : mover.move(c, to, query, filter);
  };
  int crossed = 0;
  for (auto _ : state) {
    crossed = 0;
    for (size_t k = 0; k < horde.corridors.size(); ++k) {
      dtPathCorridor& c = horde.corridors[k];
      const dtPolyRef first = c.getFirstPoly();
      float back[3], ahead[3];
      dtVcopy(back, c.getPos());
      dtVadd(ahead, back, &horde.steps[k].x);
      move(c, ahead);
      crossed += c.getFirstPoly() != first ? 1 : 0;
      move(c, back);
    }
    benchmark::ClobberMemory();
  }
  state.counters["crossing"] = static_cast<double>(crossed) / static_cast<double>(horde.corridors.size());
  state.counters["per move"] =
      benchmark::Counter(static_cast<double>(2 * horde.corridors.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MovesOf1000HordeCorridors)->ArgName("detour")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);


// What one agent of the crowd avoids, as the crowd hands it to the avoidance.
struct AvoidanceSetup {
  struct Circle {
    float pos[3], radius, vel[3], dvel[3];
  };
  float pos[3], radius, vmax, vel[3], dvel[3];
  std::vector<Circle> circles;
  std::vector<std::array<float, 6>> walls;
};

// The horde's 1 000 agents, 40 s after they set out from their spawn points for one point of
// the target's circle: most have reached it and crowd round it.
std::vector<AvoidanceSetup> hordeAvoidanceSetups() {
  constexpr int kAgents = 1000, kFrames = 2400;
  bench::registerBenchTypes();
  Runtime runtime;
  Scene scene(runtime);
  bench::buildHordeWorld(scene);
  const std::unique_ptr<NavMesh> mesh = NavMesh::build(collectStaticGeometry(scene), scene.settings.navMesh);
  Crowd crowd(*mesh, mediumAvoidance(), 0.4f * 8);
  const dtCrowdAgentParams params = bench::hordeAgentParams();
  NavPoint target;
  mesh->nearest(bench::hordeTargetAt(0), {2, 2, 2}, target);
  for (int k = 0; k < kAgents; ++k) {
    NavPoint at;
    mesh->nearest(bench::hordeSpawn(k, kAgents), {2, 2, 2}, at);
    crowd.requestMoveTarget(crowd.add(at, params), target);
  }
  for (int f = 0; f < kFrames; ++f) crowd.update(bench::kHordeFrame, [](int) {});
  std::vector<AvoidanceSetup> setups;
  for (int k = 0; k < kAgents; ++k) {
    const dtCrowdAgent& a = crowd.agent(k);
    AvoidanceSetup s;
    dtVcopy(s.pos, a.npos);
    s.radius = a.params.radius;
    s.vmax = a.desiredSpeed;
    dtVcopy(s.vel, a.vel);
    dtVcopy(s.dvel, a.dvel);
    for (int j = 0; j < a.nneis; ++j) {
      const dtCrowdAgent& o = crowd.agent(a.neis[j].idx);
      AvoidanceSetup::Circle& c = s.circles.emplace_back();
      dtVcopy(c.pos, o.npos);
      c.radius = o.params.radius;
      dtVcopy(c.vel, o.vel);
      dtVcopy(c.dvel, o.dvel);
    }
    for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
      const float* wall = a.boundary.getSegment(j);
      if (dtTriArea2D(a.npos, wall, wall + 3) >= 0) s.walls.push_back({wall[0], wall[1], wall[2], wall[3], wall[4], wall[5]});
    }
    setups.push_back(std::move(s));
  }
  return setups;
}

struct FreeAvoidanceQuery {
  void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

// The velocity each of the horde's agents takes among its neighbours and walls, chosen by the
// crowd's sampler (range(0) = 0: nav_avoidance.h) or by Detour's
// dtObstacleAvoidanceQuery::sampleVelocityAdaptive (1), with Detour's medium parameters. The
// same velocities either way; the time is per agent.
void AvoidanceOf1000HordeAgents(benchmark::State& state) {
  static const std::vector<AvoidanceSetup> setups = hordeAvoidanceSetups();  // made once for both
  const dtObstacleAvoidanceParams params = mediumAvoidance();
  AvoidanceSampler ours(params);
  std::unique_ptr<dtObstacleAvoidanceQuery, FreeAvoidanceQuery> detours(dtAllocObstacleAvoidanceQuery());
  detours->init(AvoidanceSampler::kMostCircles, AvoidanceSampler::kMostWalls);
  const bool detour = state.range(0) == 1;
  float nvel[3];
  for (auto _ : state)
    for (const AvoidanceSetup& s : setups) {
      if (detour) {
        detours->reset();
        for (const AvoidanceSetup::Circle& c : s.circles) detours->addCircle(c.pos, c.radius, c.vel, c.dvel);
        for (const auto& w : s.walls) detours->addSegment(w.data(), w.data() + 3);
        detours->sampleVelocityAdaptive(s.pos, s.radius, s.vmax, s.vel, s.dvel, nvel, &params);
      } else {
        ours.startAt(s.pos, s.radius, s.dvel);
        for (const AvoidanceSetup::Circle& c : s.circles) ours.addCircle(c.pos, c.radius, c.vel, c.dvel);
        for (const auto& w : s.walls) ours.addSegment(w.data(), w.data() + 3);
        ours.choose(s.vmax, s.vel, nvel);
      }
      benchmark::DoNotOptimize(nvel);
    }
  size_t circles = 0, walls = 0;
  for (const AvoidanceSetup& s : setups) {
    circles += s.circles.size();
    walls += s.walls.size();
  }
  state.counters["mean neighbours"] = static_cast<double>(circles) / static_cast<double>(setups.size());
  state.counters["mean walls"] = static_cast<double>(walls) / static_cast<double>(setups.size());
  state.counters["per agent"] = benchmark::Counter(static_cast<double>(setups.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(AvoidanceOf1000HordeAgents)->ArgName("detour")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
