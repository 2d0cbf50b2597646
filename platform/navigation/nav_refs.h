#pragma once
// How a navigation mesh's polygon references hold their salt, tile and polygon, worked out once
// from the mesh: Detour's own decode works its masks and shifts out from the mesh's bit counts
// at every call, and the crowd's tables (nav_portals.h, nav_surface.h) decode a reference for
// every polygon a corridor passes.
#include <DetourNavMesh.h>

#include <bit>

namespace engine {

class PolygonRefs {
 public:
  struct Parts {
    unsigned int salt, tile, polygon;
  };

  explicit PolygonRefs(const dtNavMesh& mesh)
      : polygonMask_(mesh.decodePolyIdPoly(~dtPolyRef{0})),
        tileMask_(mesh.decodePolyIdTile(~dtPolyRef{0})),
        saltMask_(mesh.decodePolyIdSalt(~dtPolyRef{0})),
        tileShift_(std::popcount(polygonMask_)),
        saltShift_(tileShift_ + std::popcount(tileMask_)) {}

  // What dtNavMesh::decodePolyId gives for `ref`.
  Parts decode(dtPolyRef ref) const {
    return {static_cast<unsigned int>((ref >> saltShift_) & saltMask_),
            static_cast<unsigned int>((ref >> tileShift_) & tileMask_), static_cast<unsigned int>(ref & polygonMask_)};
  }

 private:
  unsigned int polygonMask_, tileMask_, saltMask_;
  int tileShift_, saltShift_;
};

}  // namespace engine
