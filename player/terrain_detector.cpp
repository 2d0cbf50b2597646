#include "player/terrain_detector.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/object.h"
#include "platform/terrain/terrain.h"

namespace isledrop {

namespace {

// The texel a coordinate falls in, dropping the fraction. The far edge (coordinate == count)
// and anything beyond it belong to the last texel, anything before 0 (and NaN) to the first:
// a point off the map sounds like the ground at its edge and never reads outside the copy.
int texel(float coordinate, int count) {
  if (!(coordinate > 0)) return 0;
  if (coordinate >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(coordinate);
}

}  // namespace

TerrainDetector::TerrainDetector(engine::Terrain& terrain) : terrainData(&terrain), scene_(&terrain.scene()) {
  // A negative size in the scene data is an empty map, never a positive product of two.
  alphamapWidth = std::max(terrain.alphamapWidth, 0);
  alphamapHeight = std::max(terrain.alphamapHeight, 0);
  splatmapData = terrain.alphamaps(0, 0, alphamapWidth, alphamapHeight);
  const int64_t texels = int64_t{alphamapWidth} * alphamapHeight;
  int64_t elements = 0;
  for (const auto& row : splatmapData)
    for (const auto& layers : row) elements += static_cast<int64_t>(layers.size());
  numTextures = texels == 0 ? 0 : static_cast<int>(elements / texels);
}

engine::Vec3 TerrainDetector::ConvertToSplatMapCoordinate(engine::Vec3 worldPosition) const {
  const engine::Terrain* terrain = engine::Terrain::active(*scene_);
  if (!terrain) return {0, 0, 0};
  const engine::Vec3 t = terrain->position();
  const engine::Vec3 s = terrain->size;
  return {(worldPosition.x - t.x) / s.x * static_cast<float>(alphamapWidth), 0,
          (worldPosition.z - t.z) / s.z * static_cast<float>(alphamapHeight)};
}

int TerrainDetector::GetActiveTerrainTextureIdx(engine::Vec3 position) const {
  const engine::Vec3 c = ConvertToSplatMapCoordinate(position);
  if (numTextures <= 0) return 0;
  const int x = texel(c.x, alphamapWidth);
  const int z = texel(c.z, alphamapHeight);
  const std::vector<float>& weights = splatmapData[static_cast<size_t>(z)][static_cast<size_t>(x)];
  int heaviest = 0;
  for (int i = 1; i < numTextures; ++i)
    if (weights[static_cast<size_t>(i)] > weights[static_cast<size_t>(heaviest)]) heaviest = i;
  return heaviest;
}

}  // namespace isledrop
