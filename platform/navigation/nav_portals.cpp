// Reading a tile's portals from its polygons and links, the way Detour's straight path reads
// each one on its way.
#include "platform/navigation/nav_portals.h"

#include <DetourCommon.h>

namespace engine {
namespace {

constexpr unsigned char kInsideTile = 0xff;  // a link's side when both polygons are in one tile

// The polygon's edge the link crosses; at a tile's side the link may span part of the edge only,
// its ends kept in 255ths of the edge.
NavPortal portalOf(const dtMeshTile& tile, const dtPoly& polygon, const dtLink& link) {
  NavPortal p{};
  const float* a = &tile.verts[polygon.verts[link.edge] * 3];
  const float* b = &tile.verts[polygon.verts[(link.edge + 1) % static_cast<int>(polygon.vertCount)] * 3];
  if (link.side != kInsideTile && (link.bmin != 0 || link.bmax != 255)) {
    dtVlerp(p.left, a, b, static_cast<float>(link.bmin) * (1.0f / 255));
    dtVlerp(p.right, a, b, static_cast<float>(link.bmax) * (1.0f / 255));
  } else {
    dtVcopy(p.left, a);
    dtVcopy(p.right, b);
  }
  return p;
}

}  // namespace

NavPortals::NavPortals(const dtNavMesh& mesh)
    : mesh_(mesh), refs_(mesh), tiles_(static_cast<size_t>(mesh.getMaxTiles())) {
  for (int i = 0; i < mesh_.getMaxTiles(); ++i) read(i);
}

void NavPortals::read(int index) {
  TileRows& t = tiles_[static_cast<size_t>(index)];
  const dtMeshTile* tile = mesh_.getTile(index);
  if (!tile->header) return;
  t.tile = tile;
  t.salt = tile->salt;
  if (tile->header->offMeshConCount > 0) ++offMeshTiles_;
  t.polygonCount = static_cast<uint32_t>(tile->header->polyCount);
  t.firstRow = static_cast<uint32_t>(rowStarts_.size());
  for (int p = 0; p < tile->header->polyCount; ++p) {
    rowStarts_.push_back(static_cast<uint32_t>(portals_.size()));
    const dtPoly& polygon = tile->polys[p];
    for (unsigned int l = polygon.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      into_.push_back(tile->links[l].ref);
      portals_.push_back(portalOf(*tile, polygon, tile->links[l]));
    }
  }
  rowStarts_.push_back(static_cast<uint32_t>(portals_.size()));
}

}  // namespace engine
