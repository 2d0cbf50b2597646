#pragma once
// A terrain: a height field placed at its object's position and a splat map, the per-texel
// blend weights of its painted texture layers. Its heights reach physics through a
// TerrainCollider on the same object.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Scene;

// One painted texture layer: alphamapWidth × alphamapHeight weights, rows along +Z, columns
// along +X.
struct SplatLayer {
  std::vector<float> weights;  // one 0..1 weight per texel, rows along +Z
};

class Terrain : public Component {
 public:
  Vec3 size{100, 50, 100};  // world extent along X and Z; Y scales the heights
  int heightmapResolution = 2;  // height samples along X and along Z
  // heights[row * resolution + column], rows along +Z, each 0..1 of size.y. None is a flat field.
  std::vector<float> heights;
  int alphamapWidth = 0;           // splat-map texels along X
  int alphamapHeight = 0;          // splat-map texels along Z
  std::vector<SplatLayer> layers;  // the painted texture layers, each a splat map of weights

  // The corner of the terrain, where texel (0, 0) and height sample (0, 0) sit.
  Vec3 position() const;
  int alphamapLayers() const { return static_cast<int>(layers.size()); }
  // The weights of a `width` × `height` block starting at texel (x, z), as [z][x][layer]. A
  // texel outside the map, or one a layer has no weight for, reads 0.
  std::vector<std::vector<std::vector<float>>> alphamaps(int x, int z, int width, int height) const;

  // The terrain the character stands on: the first enabled terrain on an object active in the
  // world, in hierarchy order; null when there is none.
  static Terrain* active(const Scene& scene);

  // Writes the height field into the object's TerrainCollider, adding one if there is none.
  // Call again after changing the heights or the size.
  void applyHeights();

  void awake() override { applyHeights(); }

 private:
  float weightAt(int x, int z, int layer) const;
};

// The SplatLayer record, then Terrain.
void registerTerrainTypes(TypeRegistry& registry);

}  // namespace engine
