/*
 * Answers splat-map queries and hands the height field to physics. alphamaps gathers its block
 * through weightAt, which settles what lies outside the map, while applyHeights, also run from
 * awake, copies size and heights into a TerrainCollider. The collider is given its own copy, so
 * later edits reach it only through another applyHeights.
 */
#include "platform/terrain/terrain.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"

namespace engine {

Vec3 Terrain::position() const { return transform().position(); }

// The layer index is not range-checked, so callers keep it within 0..alphamapLayers() - 1.
float Terrain::weightAt(int x, int z, int layer) const {
  if (x < 0 || z < 0 || x >= alphamapWidth || z >= alphamapHeight) return 0;
  const std::vector<float>& w = layers[static_cast<size_t>(layer)].weights;
  // Row by row: in a map 4 texels wide, texel (1, 2) is weight 2 * 4 + 1 = 9.
  const size_t at = static_cast<size_t>(z) * static_cast<size_t>(alphamapWidth) + static_cast<size_t>(x);
  return at < w.size() ? w[at] : 0;  // a short layer is unpainted where it ends
}

std::vector<std::vector<std::vector<float>>> Terrain::alphamaps(int x, int z, int width, int height) const {
  // Negative sizes become 0 before the cast; -1 as a size_t would ask for an enormous vector.
  std::vector<std::vector<std::vector<float>>> block(
      static_cast<size_t>(std::max(height, 0)),
      std::vector<std::vector<float>>(static_cast<size_t>(std::max(width, 0)), std::vector<float>(layers.size())));
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      for (int layer = 0; layer < alphamapLayers(); ++layer)
        block[static_cast<size_t>(row)][static_cast<size_t>(column)][static_cast<size_t>(layer)] =
            weightAt(x + column, z + row, layer);
  return block;
}

Terrain* Terrain::active(const Scene& scene) {
  for (size_t i = 0; i < scene.rootCount(); ++i)
    for (Terrain* t : scene.root(i).getComponentsInChildren<Terrain>())
      if (t->enabled()) return t;
  return nullptr;
}

void Terrain::applyHeights() {
  auto* collider = getComponent<TerrainCollider>();
  if (!collider) collider = &object().addComponent<TerrainCollider>();
  const size_t samples = static_cast<size_t>(std::max(heightmapResolution, 0));
  collider->width = size.x;
  collider->length = size.z;
  collider->heightScale = size.y;
  collider->resolution = heightmapResolution;
  // A flat field still gets its samples: resolution 2 gives 2 * 2 = 4 zeros.
  collider->heights = heights.empty() ? std::vector<float>(samples * samples, 0) : heights;
  // Comes last, once the fields above are all set, so it never works from a mix of old and new
  // values.
  collider->refreshShape();
}

void registerTerrainTypes(TypeRegistry& registry) {
  registry.record<SplatLayer>("SplatLayer")
      .field("weights", &SplatLayer::weights, "one 0..1 weight per texel, rows along +Z");
  registry.add<Terrain>("Terrain")
      .field("size", &Terrain::size, "world extent along X and Z; Y scales the heights").atLeast(0)
      .field("heightmapResolution", &Terrain::heightmapResolution, "height samples along X and along Z")
      .field("heights", &Terrain::heights,
             "heights[row * resolution + column], rows along +Z, each 0..1 of size.y. None is a flat field.")
      .field("alphamapWidth", &Terrain::alphamapWidth, "splat-map texels along X")
      .field("alphamapHeight", &Terrain::alphamapHeight, "splat-map texels along Z")
      .field("layers", &Terrain::layers, "the painted texture layers, each a splat map of weights")
      .op("applyHeights", &Terrain::applyHeights);
}

}  // namespace engine
