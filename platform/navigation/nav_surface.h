#pragma once
// The walkable surface of a navigation mesh as a move along it reads it: every polygon's
// outline, what lies across each of its edges and the detail triangles its heights come from,
// read once from the tiles. Every agent moves along the mesh every step, mostly within one
// polygon; reading a polygon here is one row where Detour decodes it, copies its vertices out
// of the tile and walks its links. The mesh does not change once built (NavMesh), so neither
// does the table; a reference into a tile that is not the one read finds no polygon.
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "platform/navigation/nav_refs.h"

namespace engine {

class NavSurface {
 public:
  // One polygon: its outline and where its neighbours and detail triangles lie in the table.
  struct Polygon {
    dtPolyRef ref;                            // the polygon's reference
    int vertexCount;                          // of its outline
    float verts[DT_VERTS_PER_POLYGON * 3];    // the outline, in the polygon's order
    uint32_t firstNeighbour;                  // edge e's neighbours: [acrossEnd[e - 1], acrossEnd[e]) from here
    uint8_t acrossEnd[DT_VERTS_PER_POLYGON];  // (edge 0's from 0)
    uint32_t firstTriangle;                   // its detail triangles in the table
    uint32_t triangleCount;
  };
  // Across an edge: the polygon there (a tile's side may have several, in the order of links).
  struct Neighbour {
    dtPolyRef ref;
    uint32_t polygon;      // its index in the table
    unsigned short flags;  // its flags, for the query filter
  };
  // A detail triangle's corners, in Detour's order.
  struct Triangle {
    float a[3], b[3], c[3];
  };

  // Reads every tile; a mesh with off-mesh connections is not read (its moves are Detour's).
  explicit NavSurface(const dtNavMesh& mesh);

  // Off-mesh connections have polygons of their own kind, with no outline to walk over or
  // detail to stand on: a mesh with any is moved over by Detour alone. Our builder makes none.
  bool hasOffMeshConnections() const { return offMesh_; }

  // The polygon `ref` names, or null when it is no polygon of the mesh as it is now (Detour's
  // isValidPolyRef fails then too).
  const Polygon* find(dtPolyRef ref) const {
    if (ref == 0) return nullptr;
    const PolygonRefs::Parts parts = refs_.decode(ref);
    if (parts.tile >= tiles_.size()) return nullptr;
    const TileRows& t = tiles_[parts.tile];
    if (t.salt != parts.salt || parts.polygon >= t.polygonCount) return nullptr;
    return &polygons_[t.firstPolygon + parts.polygon];
  }
  const Polygon& polygon(uint32_t index) const { return polygons_[index]; }
  uint32_t indexOf(const Polygon& p) const { return static_cast<uint32_t>(&p - polygons_.data()); }

  // The neighbours across edge `edge` of `p`.
  const Neighbour* acrossBegin(const Polygon& p, int edge) const {
    return &neighbours_[p.firstNeighbour + (edge == 0 ? 0 : p.acrossEnd[edge - 1])];
  }
  const Neighbour* acrossEnd(const Polygon& p, int edge) const {
    return &neighbours_[p.firstNeighbour + p.acrossEnd[edge]];
  }
  const Triangle* triangles(const Polygon& p) const { return &triangles_[p.firstTriangle]; }

 private:
  struct TileRows {
    unsigned int salt = 0;  // the tile's salt when it was read; 0: no tile there
    uint32_t firstPolygon = 0;
    uint32_t polygonCount = 0;
  };

  void readPolygon(const dtMeshTile& tile, int index);

  const dtNavMesh& mesh_;
  PolygonRefs refs_;
  std::vector<TileRows> tiles_;  // by the tile's index in the mesh
  std::vector<Polygon> polygons_;
  std::vector<Neighbour> neighbours_;
  std::vector<Triangle> triangles_;
  bool offMesh_ = false;
};

}  // namespace engine
