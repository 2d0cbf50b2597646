#pragma once
// Which painted layer of the active terrain lies under a point. The splat map is copied once,
// when the detector is made; the terrain's position and size are read at every lookup.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {
class Scene;
class Terrain;
}  // namespace engine

namespace isledrop {

class TerrainDetector {
 public:
  // Needs the scene's active terrain (see engine::Terrain::active).
  explicit TerrainDetector(engine::Terrain& terrain);

  engine::Ref<engine::Terrain> terrainData;                   // the terrain the map was copied from
  int alphamapWidth = 0;                                      // texels along x
  int alphamapHeight = 0;                                     // texels along z
  std::vector<std::vector<std::vector<float>>> splatmapData;  // the copied weights, [z][x][layer]
  int numTextures = 0;  // layers: the weights' count over the texels'; 0 for an empty map

  // Texel coordinates of a world point on the active terrain, y always 0; the origin when the
  // scene has no active terrain any more.
  engine::Vec3 ConvertToSplatMapCoordinate(engine::Vec3 worldPosition) const;
  // The heaviest layer under `position`; ties go to the lower layer, an unpainted texel is
  // layer 0. A point off the map reads the nearest edge texel.
  int GetActiveTerrainTextureIdx(engine::Vec3 position) const;

 private:
  engine::Scene* scene_;  // whose active terrain places the map at every lookup
};

}  // namespace isledrop
