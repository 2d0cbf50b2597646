/*
 * Checks that a footstep plays a clip from the set that belongs to the terrain layer under the
 * walker, and plays nothing when a piece is missing. The tests move the walker over painted
 * ground, send it the Step message and read back the clips the world recorded. The terrain has to
 * exist before the FootSteps component is added, because the component looks for it once, on
 * waking. The last test builds the same arrangement from scene text instead of code.
 */
#include "player/foot_steps.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_source.h"
#include "platform/scenefile/scene_file.h"
#include "tests/footsteps/terrain_fixture.h"

namespace {

using engine::Vec3;
using isledrop::FootSteps;

// Four 1 m texels along X; texel i is painted with layer i.
struct StepWorld : foottest::TerrainWorld {
  // A member of the world, so the ground is there before walker() adds the component that needs
  // it.
  engine::Terrain& ground =
      terrain({0, 0, 0}, {4, 1, 1}, 4, 1, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});

  FootSteps& walker(Vec3 at = {0.5f, 0, 0.5f}) {
    engine::SceneObject& o = object("remy");
    o.transform().localPosition = at;
    // Off, so that the plays counted are the steps alone.
    o.addComponent<engine::AudioSource>().playOnAwake = false;
    auto& steps = o.addComponent<FootSteps>();
    steps.stoneClips = {&clip("stone1"), &clip("stone2")};
    steps.mudClips = {&clip("mud1")};
    steps.grassClips = {&clip("grass1")};
    return steps;
  }
  std::string stepAt(FootSteps& steps, Vec3 at) {
    steps.transform().localPosition = at;
    const size_t before = plays().size();
    steps.sendMessage(engine::Name("Step"));
    // Exactly one new play gives its clip's name; none, or more than one, gives "nothing".
    return plays().size() == before + 1 ? plays().back().clipName : "nothing";
  }
};

TEST(FootSteps, EachLayerStepsOnItsOwnSet) {
  StepWorld w;
  FootSteps& steps = w.walker();
  // Each x is the middle of a texel. Layers 2 and 3 share the grass set, and on stone either clip
  // will do.
  const struct {
    float x;
    std::set<std::string> clips;
  } cases[] = {{0.5f, {"stone1", "stone2"}}, {1.5f, {"mud1"}}, {2.5f, {"grass1"}}, {3.5f, {"grass1"}}};
  for (const auto& c : cases) EXPECT_TRUE(c.clips.count(w.stepAt(steps, {c.x, 0, 0.5f}))) << "x = " << c.x;
}

TEST(FootSteps, PicksEveryClipOfTheSetAtRandom) {
  StepWorld w;
  FootSteps& steps = w.walker();
  steps.stoneClips.push_back(&w.clip("stone3"));
  std::set<std::string> heard;
  // With three clips equally likely, the chance that 60 steps miss one of them is below one in ten
  // billion.
  for (int i = 0; i < 60; ++i) heard.insert(w.stepAt(steps, {0.5f, 0, 0.5f}));
  EXPECT_EQ(heard, (std::set<std::string>{"stone1", "stone2", "stone3"}));
}

TEST(FootSteps, StepsPlayNothingWithoutASoundToPlay) {
  {
    SCOPED_TRACE("an empty set for the layer");
    StepWorld w;
    FootSteps& steps = w.walker();
    steps.mudClips.clear();
    EXPECT_EQ(w.stepAt(steps, {1.5f, 0, 0.5f}), "nothing");
  }
  {
    SCOPED_TRACE("no terrain when the component woke");
    foottest::TerrainWorld w;
    auto& steps = w.object("remy").addComponent<FootSteps>();
    steps.stoneClips = {&w.clip("stone1")};
    w.object("Ground").addComponent<engine::Terrain>();  // too late
    EXPECT_FALSE(steps.terrainDetector.has_value());
    EXPECT_EQ(steps.GetRandomClip(), engine::Ref<engine::AudioClip>());
    steps.Step();
    EXPECT_TRUE(w.plays().empty());
  }
  {
    SCOPED_TRACE("the terrain removed since");
    StepWorld w;
    FootSteps& steps = w.walker();
    w.scene().destroy(w.ground.object());
    w.frames(1);
    EXPECT_EQ(w.stepAt(steps, {0.5f, 0, 0.5f}), "nothing");
  }
  {
    SCOPED_TRACE("no audio source of its own");
    StepWorld w;
    auto& steps = w.object("remy").addComponent<FootSteps>();
    steps.stoneClips = {&w.clip("stone1")};
    steps.Step();
    EXPECT_TRUE(w.plays().empty());
  }
}

constexpr const char* kIsland = R"(
# A 2 x 1 island: stone to the west, grass to the east; remy stands on the grass.
assets:
  audioClips:
    - {name: stone, length: 0.3}
    - {name: grass, length: 0.3}
    - {name: jump, length: 0.5}
objects:
  - name: Island
    position: [-10, 0, -5]
    components:
      - type: Terrain
        size: [20, 10, 10]
        alphamapWidth: 2
        alphamapHeight: 1
        layers:
          - {weights: [1, 0]}
          - {weights: [0, 0]}
          - {weights: [0, 1]}
  - name: remy
    position: [5, 0, 0]
    components:
      - {type: AudioSource, playOnAwake: false}
      - type: FootSteps
        stoneClips: [{asset: stone}]
        grassClips: [{asset: grass}]
      - {type: footstep, jump: {asset: jump}, audioSource: {object: remy}}
)";

TEST(FootSteps, ASceneFileGivesTheTerrainsPaintingAndTheSets) {
  foottest::TerrainWorld w;
  w.runtime.setScene(engine::loadSceneText(w.runtime, kIsland, "island.yaml"));
  engine::SceneObject* remy = w.scene().find("remy");
  ASSERT_NE(remy, nullptr);
  // Messages reach the components by method name: FootSteps answers Step and footstep answers
  // jumpsound. Both play through remy's one AudioSource, and the clips are recorded in the order
  // sent.
  remy->sendMessage(engine::Name("Step"));
  remy->sendMessage(engine::Name("jumpsound"));
  remy->transform().localPosition = {-5, 0, 0};
  remy->sendMessage(engine::Name("Step"));
  EXPECT_EQ(w.playedClips(), (std::vector<std::string>{"grass", "jump", "stone"}));
}

}  // namespace
