// The navigation mesh: what static geometry is, solid boxes, meshes and terrain, scenes with
// nothing to walk on, and the build settings from a scene file.
#include <algorithm>
#include <memory>
#include <string>

#include "nav_fixture.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/scenefile/scene_file.h"

namespace navtest {
namespace {

TEST_F(NavTest, WithoutStaticGeometryAgentsAreOffTheMesh) {
  struct Case {
    const char* what;
    void (*make)(SceneObject& floor);
  };
  const Case cases[] = {
      {"nothing", [](SceneObject& f) { f.setActive(false); }},
      {"a trigger", [](SceneObject& f) { f.getComponent<BoxCollider>()->isTrigger = true; }},
      {"a body", [](SceneObject& f) { f.addComponent<Rigidbody>().isKinematic = true; }},
      {"a disabled collider", [](SceneObject& f) { f.getComponent<BoxCollider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime runtime;
    Scene scene(runtime);
    SceneObject& floor = scene.createObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.addComponent<BoxCollider>().size = {40, 1, 40};
    c.make(floor);
    NavAgent& a = scene.createObject("Walker").addComponent<NavAgent>();
    EXPECT_FALSE(a.setDestination({5, 0, 0}));
    EXPECT_FALSE(a.warp({1, 0, 0}));
    for (int i = 0; i < 5; ++i) scene.frame(kFrame);
    EXPECT_EQ(a.transform().position(), Vec3(0, 0, 0));
    EXPECT_FALSE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0);
    EXPECT_EQ(scene.system<NavCrowd>().mesh(), nullptr);
  }
}

TEST_F(NavTest, TheInsideOfABoxIsNeverFloor) {
  floor();
  box("Block", {0, 1.5f, 0}, {6, 3, 6});
  NavAgent& inside = agent("Inside", {0, 0, 0});
  EXPECT_FALSE(inside.setDestination({0, 0, -10})) << "it stands in the block, off the mesh";

  NavAgent& a = agent("Walker", {-10, 0, 0});
  ASSERT_TRUE(a.setDestination({0.5f, 0, 0}));
  const Vec3 d = a.destination();
  EXPECT_GE(std::max(std::abs(d.x), std::abs(d.z)), 3 + a.radius - 0.05f) << d.x << ", " << d.z;
  EXPECT_NEAR(d.y, 0, 0.25f);
  // Its lid is floor of its own, out of reach of the ground: a destination up there is not
  // reached, the agent goes as near as it can.
  ASSERT_TRUE(a.setDestination({0, 3, 0}));
  EXPECT_NEAR(a.destination().y, 3, 0.25f);
  frames(200);
  EXPECT_NEAR(a.transform().position().y, 0, 0.25f);
  EXPECT_FALSE(a.pathPending());
}

TEST_F(NavTest, MeshesOfEitherWindingAndTerrainAreWalkedOn) {
  // A 20 x 20 mesh floor at y = 1, one half wound each way, and a terrain beyond it rising 2 m.
  SceneObject& slab = scene.createObject("Slab");
  slab.transform().localPosition = {-10, 1, 0};
  auto& mesh = slab.addComponent<MeshCollider>();
  mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  mesh.triangles = {0, 1, 2, 0, 3, 2};
  SceneObject& hill = scene.createObject("Hill");
  hill.transform().localPosition = {0, 1, -10};
  auto& field = hill.addComponent<TerrainCollider>();
  field.width = field.length = 20;
  field.resolution = 3;
  field.heights = {0, 1, 2, 0, 1, 2, 0, 1, 2};  // rising along +X
  NavAgent& a = agent("Walker", {-15, 1, 0});
  ASSERT_TRUE(a.setDestination({15, 2.5f, 0}));
  EXPECT_TRUE(walkUntilNear(a, {15, 2.5f, 0}, 0.3f));
  EXPECT_NEAR(a.transform().position().y, 2.5f, 0.25f) << "1 m up the hill's 2 m over 20";
}

TEST_F(NavTest, TheBuildIsLoggedWithItsSize) {
  clearLog();
  floor();
  agent("Walker", {0, 0, 0});
  ASSERT_NE(crowd().mesh(), nullptr);
  const std::vector<std::string> lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("navigation mesh of '': ")) << lines[0];
  EXPECT_NE(lines[0].find(" polygons, "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("static colliders 1, triangles 12"), std::string::npos) << lines[0];
}

// A destination against a wall's face lands the agent's radius from it: the mesh is built for
// the scene's agent radius.
TEST_F(NavTest, TheSceneFileSetsTheAgentTheMeshIsBuiltFor) {
  for (const float radius : {0.5f, 1.5f}) {
    SCOPED_TRACE(radius);
    const std::string text = "settings:\n  navMesh: {agentRadius: " + std::to_string(radius) +
                             ", cellSize: 0.1}\n"
                             "objects:\n"
                             "  - {name: Floor, position: [0, -0.5, 0], components: [{type: BoxCollider, size: [30, 1, "
                             "30]}]}\n"
                             "  - {name: Wall, position: [0, 1.5, 0], components: [{type: BoxCollider, size: [2, 3, "
                             "10]}]}\n"
                             "  - name: Walker\n"
                             "    position: [-5, 0, 0]\n"
                             "    components: [{type: NavAgent, speed: 1.5, angularSpeed: 200, acceleration: 4,\n"
                             "                  stoppingDistance: 0.5, radius: 0.4, height: 1.8, isStopped: true}]\n";
    std::unique_ptr<Scene> scene = loadSceneText(runtime, text, "walled.yaml");
    EXPECT_FLOAT_EQ(scene->settings.navMesh.agentRadius, radius);
    NavAgent& a = *scene->find("Walker")->getComponent<NavAgent>();
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_FLOAT_EQ(a.angularSpeed, 200);
    EXPECT_FLOAT_EQ(a.acceleration, 4);
    EXPECT_FLOAT_EQ(a.stoppingDistance, 0.5f);
    EXPECT_FLOAT_EQ(a.radius, 0.4f);
    EXPECT_FLOAT_EQ(a.height, 1.8f);
    EXPECT_TRUE(a.isStopped);
    ASSERT_TRUE(a.setDestination({-1.1f, 0, 0}));
    EXPECT_NEAR(-1 - a.destination().x, radius, 0.2f);
  }
}

}  // namespace
}  // namespace navtest
