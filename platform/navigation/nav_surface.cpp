// Reading a tile's polygons, their neighbours and detail triangles, the way Detour's move along
// the surface and its heights read each one on their way.
#include "platform/navigation/nav_surface.h"

#include <DetourCommon.h>

namespace engine {

NavSurface::NavSurface(const dtNavMesh& mesh)
    : mesh_(mesh), refs_(mesh), tiles_(static_cast<size_t>(mesh.getMaxTiles())) {
  for (int i = 0; i < mesh_.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh_.getTile(i);
    if (tile->header && tile->header->offMeshConCount > 0) offMesh_ = true;
  }
  if (offMesh_) return;
  // Every tile's place in the table first: a neighbour across a tile's side may lie in a tile
  // read later.
  uint32_t polygons = 0;
  for (int i = 0; i < mesh_.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh_.getTile(i);
    if (!tile->header) continue;
    TileRows& rows = tiles_[static_cast<size_t>(i)];
    rows = {tile->salt, polygons, static_cast<uint32_t>(tile->header->polyCount)};
    polygons += rows.polygonCount;
  }
  polygons_.reserve(polygons);
  for (int i = 0; i < mesh_.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh_.getTile(i); tile->header)
      for (int p = 0; p < tile->header->polyCount; ++p) readPolygon(*tile, p);
}

void NavSurface::readPolygon(const dtMeshTile& tile, int index) {
  const dtPoly& poly = tile.polys[index];
  Polygon& p = polygons_.emplace_back();
  p.ref = mesh_.getPolyRefBase(&tile) | static_cast<dtPolyRef>(index);
  p.vertexCount = poly.vertCount;
  for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&p.verts[i * 3], &tile.verts[poly.verts[i] * 3]);

  // Across an edge inside the tile, the one polygon its side names; across a tile's side, every
  // link over that edge to a polygon, in the order of the links.
  p.firstNeighbour = static_cast<uint32_t>(neighbours_.size());
  const auto add = [&](dtPolyRef ref) {
    unsigned int salt, t, polygon;
    mesh_.decodePolyId(ref, salt, t, polygon);
    const dtMeshTile* there = nullptr;
    const dtPoly* neighbour = nullptr;
    mesh_.getTileAndPolyByRefUnsafe(ref, &there, &neighbour);
    neighbours_.push_back({ref, tiles_[t].firstPolygon + polygon, neighbour->flags});
  };
  for (int e = 0; e < poly.vertCount; ++e) {
    if (poly.neis[e] & DT_EXT_LINK) {
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
        if (tile.links[k].edge == e && tile.links[k].ref != 0) add(tile.links[k].ref);
    } else if (poly.neis[e]) {
      add(mesh_.getPolyRefBase(&tile) | static_cast<dtPolyRef>(poly.neis[e] - 1));
    }
    p.acrossEnd[e] = static_cast<uint8_t>(neighbours_.size() - p.firstNeighbour);
  }

  // The detail triangles' corners: the polygon's own vertices first, then the detail's.
  const dtPolyDetail& detail = tile.detailMeshes[index];
  p.firstTriangle = static_cast<uint32_t>(triangles_.size());
  p.triangleCount = detail.triCount;
  for (unsigned int j = 0; j < detail.triCount; ++j) {
    const unsigned char* corners = &tile.detailTris[(detail.triBase + j) * 4];
    Triangle& t = triangles_.emplace_back();
    float* out[3] = {t.a, t.b, t.c};
    for (int k = 0; k < 3; ++k) {
      const float* v = corners[k] < poly.vertCount
                           ? &tile.verts[poly.verts[corners[k]] * 3]
                           : &tile.detailVerts[(detail.vertBase + (corners[k] - poly.vertCount)) * 3];
      dtVcopy(out[k], v);
    }
  }
}

}  // namespace engine
