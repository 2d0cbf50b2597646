/*
 * Checks how a world position becomes the index of a painted layer, and how a terrain is chosen as
 * the active one and passes its heights to physics. The detector tests paint a small map through
 * the fixture, build a detector from it and ask for the layer at chosen points. Weights are copied
 * when the detector is built, so painting has to come first, while the terrain's position and size
 * are read again at each query. The physics tests cast rays straight down and compare the height
 * of the hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "player/terrain_detector.h"
#include "tests/footsteps/terrain_fixture.h"

namespace {

using engine::Terrain;
using engine::Vec3;
using foottest::TerrainWorld;
using isledrop::TerrainDetector;

TEST(TerrainDetector, TheHeaviestLayerWinsAndTiesGoToTheLowerOne) {
  const struct {
    std::vector<float> weights;
    int layer;
  } cases[] = {
      {{0.4f, 0, 0.6f}, 2},     // grass over stone
      {{0.5f, 0.5f, 0}, 0},     // a tie: stone
      {{0.2f, 0.3f, 0.3f}, 1},  // a later tie keeps the earlier layer
      {{0, 0, 0}, 0},           // unpainted
      {{0, 0, 0.01f}, 2},
  };
  TerrainWorld w;
  // One texel per case along X, 10 m each, the terrain's corner off the origin.
  Terrain& t = w.terrain({10, 0, 20}, {50, 5, 10}, 5, 1,
                         {cases[0].weights, cases[1].weights, cases[2].weights, cases[3].weights, cases[4].weights});
  const TerrainDetector detector(t);
  EXPECT_EQ(detector.numTextures, 3);
  // Each case is probed at the middle of its texel. For i = 2, x is 10 + 20 + 5 = 35, which is 25
  // m from the corner, and 25 / 50 × 5 = 2.5 falls in texel 2.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(detector.GetActiveTerrainTextureIdx({10 + 10.f * i + 5, 0, 25}), cases[i].layer) << "texel " << i;
}

TEST(TerrainDetector, ATerrainWithOneLayerIsAlwaysLayerZero) {
  TerrainWorld w;
  // The first texel weighs 0 and the second 1, yet both give layer 0, since there is no other
  // layer to win.
  Terrain& t = w.terrain({0, 0, 0}, {2, 1, 1}, 2, 1, {{0}, {1}});
  const TerrainDetector detector(t);
  EXPECT_EQ(detector.numTextures, 1);
  EXPECT_EQ(detector.GetActiveTerrainTextureIdx({0.5f, 0, 0.5f}), 0);
  EXPECT_EQ(detector.GetActiveTerrainTextureIdx({1.5f, 0, 0.5f}), 0);
}

TEST(TerrainDetector, ConvertsFromTheTerrainsCornerAndSizeToTexels) {
  TerrainWorld w;
  // No weights are painted, because the conversion needs only the corner, the size and the texel
  // counts. For the first case, (30 - 10) / 40 × 4 = 2 and (60 - 20) / 80 × 8 = 4. The result is
  // not clamped here, as the -1 and the far edge show, and its y is 0 whatever the height.
  Terrain& t = w.terrain({10, 3, 20}, {40, 5, 80}, 4, 8, {});
  const TerrainDetector detector(t);
  const struct {
    Vec3 world, texel;
  } cases[] = {
      {{30, 9, 60}, {2, 0, 4}},
      {{10, 0, 20}, {0, 0, 0}},
      {{50, 0, 100}, {4, 0, 8}},  // the far edge is one past the last texel
      {{0, 0, 10}, {-1, 0, -1}},
  };
  for (const auto& c : cases) {
    const Vec3 got = detector.ConvertToSplatMapCoordinate(c.world);
    EXPECT_FLOAT_EQ(got.x, c.texel.x) << c.world.x;
    EXPECT_FLOAT_EQ(got.y, 0) << c.world.x;
    EXPECT_FLOAT_EQ(got.z, c.texel.z) << c.world.x;
  }
}

// Each of the four texels of a 2 × 2 map has its own layer, so the texel read is visible.
TEST(TerrainDetector, APointOffTheMapReadsTheNearestEdgeTexel) {
  TerrainWorld w;
  // Texels run along X first, so texel index = x + 2 × z and layer i marks texel i: layer 1 is one
  // step along X, layer 2 one step along Z.
  Terrain& t = w.terrain({0, 0, 0}, {2, 1, 2}, 2, 2, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
  const TerrainDetector detector(t);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The far corner converts to 2, 2, is held at the last texel 1, 1 and so reads index 1 + 2 × 1 =
  // 3. Each axis is clamped by itself, which is why "beyond X, before Z" gives 1. Converting 1e30
  // or a NaN to int is undefined in C++, so the range has to be settled before any such cast.
  const struct {
    const char* where;
    Vec3 at;
    int layer;
  } cases[] = {
      {"far corner", {2, 0, 2}, 3},
      {"far X edge, first row", {2, 0, 0.5f}, 1},
      {"far Z edge, first column", {0.5f, 0, 2}, 2},
      {"beyond X, before Z", {50, 0, -3}, 1},
      {"before both", {-0.5f, 0, -7}, 0},
      {"far beyond both", {1e30f, 0, 1e30f}, 3},
      {"not a number", {nan, 0, nan}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(detector.GetActiveTerrainTextureIdx(c.at), c.layer) << c.where;
}

TEST(TerrainDetector, CopiesThePaintingOnceButFollowsTheTerrainAsItMoves) {
  TerrainWorld w;
  Terrain& t = w.terrain({0, 0, 0}, {2, 1, 1}, 2, 1, {{1, 0}, {0, 1}});
  const TerrainDetector detector(t);
  t.layers[1].weights = {5, 0};  // repainted after the copy: not seen
  EXPECT_EQ(detector.GetActiveTerrainTextureIdx({0.5f, 0, 0.5f}), 0);
  // With the corner at -1, x = 0.5 lies 1.5 m in, and 1.5 / 2 × 2 = 1.5 falls in texel 1.
  t.object().transform().localPosition = {-1, 0, 0};  // texel 1 now lies under x = 0.5
  EXPECT_EQ(detector.GetActiveTerrainTextureIdx({0.5f, 0, 0.5f}), 1);
  // The corner stays at -1, so the same point is now at 1.5 / 4 × 2 = 0.75, in texel 0.
  t.size = {4, 1, 1};  // and stretched: texel 0 again
  EXPECT_EQ(detector.GetActiveTerrainTextureIdx({0.5f, 0, 0.5f}), 0);
}

TEST(TerrainDetector, AnEmptyOrMalformedMapReadsLayerZeroOrNothing) {
  TerrainWorld w;
  Terrain& t = w.terrain({0, 0, 0}, {2, 1, 2}, 0, 3, {});
  // Two layers exist, but a width of 0 leaves no texel to read, so the detector still reports no
  // textures.
  t.layers.resize(2);
  EXPECT_EQ(TerrainDetector(t).numTextures, 0) << "no texels";
  EXPECT_EQ(TerrainDetector(t).GetActiveTerrainTextureIdx({1, 0, 1}), 0);

  t.alphamapWidth = -2;
  t.alphamapHeight = -3;
  EXPECT_EQ(TerrainDetector(t).numTextures, 0) << "negative sizes are no texels, not six";

  // Layer 1 is painted for the first texel only; the rest of it reads 0.
  t.alphamapWidth = 2;
  t.alphamapHeight = 1;
  // In texel 0 layer 1 wins with 0.9 against 0.2. In texel 1 its missing weight counts as 0, so
  // layer 0 wins with 0.2.
  t.layers[0].weights = {0.2f, 0.2f};
  t.layers[1].weights = {0.9f};
  const TerrainDetector shortLayer(t);
  EXPECT_EQ(shortLayer.GetActiveTerrainTextureIdx({0.5f, 0, 0.5f}), 1);
  EXPECT_EQ(shortLayer.GetActiveTerrainTextureIdx({1.5f, 0, 0.5f}), 0);
}

TEST(Terrain, TheActiveTerrainIsTheFirstEnabledOneInTheWorld) {
  TerrainWorld w;
  EXPECT_EQ(Terrain::active(w.scene()), nullptr);
  // Made first, so that it stands ahead of the others in the search and only its inactive object
  // keeps it from being chosen.
  auto& hidden = w.object("Hidden").addComponent<Terrain>();
  hidden.object().setActive(false);
  auto& off = w.object("Off").addComponent<Terrain>();
  off.setEnabled(false);
  EXPECT_EQ(Terrain::active(w.scene()), nullptr);
  // The search has to go down into children: Nested sits under Island, a root made before Later,
  // and so comes first.
  auto& nested = w.object("Nested", &w.object("Island")).addComponent<Terrain>();
  w.object("Later").addComponent<Terrain>();
  EXPECT_EQ(Terrain::active(w.scene()), &nested);
  // The answer follows the present state and is not kept from an earlier call, so the first
  // terrain takes over once it is active.
  hidden.object().setActive(true);
  EXPECT_EQ(Terrain::active(w.scene()), &hidden);
}

// Heights 0..1 of size.y on a 3 × 3 field at x 40..44, z 0..4, rising along +X.
TEST(Terrain, HandsItsHeightsToPhysics) {
  TerrainWorld w;
  engine::SceneObject& o = w.object("Ground");
  o.transform().localPosition = {40, 1, 0};
  auto& made = o.addComponent<engine::TerrainCollider>();
  auto& t = o.addComponent<Terrain>();  // configures the collider already there
  EXPECT_EQ(o.getComponents<engine::TerrainCollider>().size(), 1u);
  t.size = {4, 2, 4};
  t.heightmapResolution = 3;
  t.heights = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
  // Applied last, when size, resolution and heights agree: a 3 × 3 field needs nine heights.
  t.applyHeights();
  EXPECT_FLOAT_EQ(made.heightScale, 2);

  engine::RayHit hit;
  // The ground rises 2 m over 4 m from the object's height of 1, so 1 m in it is at 1 + 0.5 = 1.5,
  // and 3 m in, at x = 43, it is at 1 + 1.5 = 2.5.
  ASSERT_TRUE(engine::Physics::raycast(w.scene(), {41, 10, 2}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  ASSERT_TRUE(engine::Physics::raycast(w.scene(), {43, 10, 2}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST(Terrain, WithoutHeightsIsFlatAtItsObjectAndBringsItsOwnCollider) {
  TerrainWorld w;
  engine::SceneObject& o = w.object("Ground");
  o.transform().localPosition = {0, 2, 0};
  o.addComponent<Terrain>();
  EXPECT_NE(o.getComponent<engine::TerrainCollider>(), nullptr);
  engine::RayHit hit;
  // No size is set, so the terrain's default extent has to reach x = z = 50 for this ray to hit at
  // all.
  ASSERT_TRUE(engine::Physics::raycast(w.scene(), {50, 10, 50}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

}  // namespace
