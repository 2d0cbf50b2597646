// The navigation mesh of a 400 x 400 m ground with 20 walls, and one crowd update of 1 000
// agents chasing a point that moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_types.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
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

}  // namespace
