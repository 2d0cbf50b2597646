/*
 * Describes the splat layer record and the terrain component to the type registry: SplatLayer goes
 * first, ahead of the Terrain whose layers field is made of it, and applyHeights is Terrain's one
 * operation.
 */
#include "platform/terrain/register.h"

#include "platform/core/object.h"
#include "platform/terrain/terrain.h"

namespace engine {

void registerTerrainTypes(TypeRegistry& registry) {
  registry.record<SplatLayer>("SplatLayer").field("weights", &SplatLayer::weights);
  registry.add<Terrain>("Terrain")
      .field("size", &Terrain::size)
      .field("heightmapResolution", &Terrain::heightmapResolution)
      .field("heights", &Terrain::heights)
      .field("alphamapWidth", &Terrain::alphamapWidth)
      .field("alphamapHeight", &Terrain::alphamapHeight)
      .field("layers", &Terrain::layers)
      .op("applyHeights", &Terrain::applyHeights);
}

}  // namespace engine
