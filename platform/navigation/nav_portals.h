#pragma once
// The portals of a navigation mesh: for every link from a polygon to its neighbour, the edge
// (or the part of it, at a tile's side) an agent crosses between the two, read once from the
// tiles. The crowd pulls its corridors straight over them every step, and reading a portal
// here is a short scan of one polygon's row where Detour would look up both polygons and walk
// the first one's links. The mesh does not change once built (NavMesh), so neither does the
// table; a reference into a tile that is not the one read finds no portal.
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "platform/navigation/nav_refs.h"

namespace engine {

// Between two polygons: the portal's left and right end, seen from the polygon left behind.
struct NavPortal {
  float left[3];   // the left end, as Detour's straight path reads it
  float right[3];  // the right end
};

class NavPortals {
 public:
  // Reads every tile's portals.
  explicit NavPortals(const dtNavMesh& mesh);

  // The portal from `from` into `to`; null when `from` is no polygon of the mesh as it is now
  // or has no link to `to` (Detour then finds no portal either). Once for every portal a
  // corridor passes: inlined, as the compiler would not on its own.
  [[gnu::always_inline]] const NavPortal* find(dtPolyRef from, dtPolyRef to) const {
    unsigned int polygon;
    const TileRows* t = tileOf(from, polygon);
    if (!t) return nullptr;
    const uint32_t* row = &rowStarts_[t->firstRow + polygon];
    for (uint32_t i = row[0]; i < row[1]; ++i)
      if (into_[i] == to) return &portals_[i];
    return nullptr;
  }

  // The polygon a reference names, in its tile, checked as `find` checks it (Detour's
  // getTileAndPolyByRef, without its calls); false when it is no polygon of the mesh as it is now.
  bool polygonOf(dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& polygon) const {
    unsigned int index;
    const TileRows* t = tileOf(ref, index);
    if (!t) return false;
    tile = t->tile;
    polygon = &t->tile->polys[index];
    return true;
  }

  // Off-mesh connections have portals of their own kind, which the table leaves to Detour: a
  // mesh with any is pulled straight by Detour alone. Our builder makes none.
  bool hasOffMeshConnections() const { return offMeshTiles_ > 0; }

 private:
  // Where a tile's rows lie: its polygon p's portals are [rowStarts_[firstRow + p],
  // rowStarts_[firstRow + p + 1]), in the order of the polygon's links (so the first portal found
  // into a polygon is the one Detour finds).
  struct TileRows {
    const dtMeshTile* tile = nullptr;  // the tile read
    unsigned int salt = 0;             // the tile's salt when it was read; 0: no tile there
    uint32_t polygonCount = 0;
    uint32_t firstRow = 0;
  };

  void read(int index);

  // The table of the tile a reference names, and the polygon's index in it; null when the
  // reference names no polygon of the tile as it was read.
  [[gnu::always_inline]] const TileRows* tileOf(dtPolyRef ref, unsigned int& polygon) const {
    const PolygonRefs::Parts parts = refs_.decode(ref);
    polygon = parts.polygon;
    if (parts.tile >= tiles_.size()) return nullptr;
    const TileRows& t = tiles_[parts.tile];
    if (t.salt != parts.salt || polygon >= t.polygonCount) return nullptr;
    return &t;
  }

  const dtNavMesh& mesh_;
  PolygonRefs refs_;
  std::vector<TileRows> tiles_;      // by the tile's index in the mesh
  std::vector<uint32_t> rowStarts_;  // every tile's rows one after the other, each tile's with one more at its end
  std::vector<dtPolyRef> into_;      // by portal: the polygon it leads into, looked through on its own
  std::vector<NavPortal> portals_;   // every tile's, row by row
  int offMeshTiles_ = 0;
};

}  // namespace engine
