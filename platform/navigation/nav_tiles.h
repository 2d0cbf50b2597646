#pragma once
// The Recast pipeline of a tiled navigation mesh. The geometry is sorted into tiles once; a
// tile is then built from its own share alone, so tiles can be built at the same time.
#include <Recast.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

struct NavGeometry;

namespace navigation_detail {

// One tile's Detour data (Detour frees it once the tile is added) and Recast's warnings.
struct BuiltTile {
  unsigned char* data = nullptr;
  int size = 0;
  std::vector<std::string> notes;
};

class TiledBuild {
 public:
  TiledBuild(const NavGeometry& geometry, const NavMeshSettings& settings);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Vec3 origin() const { return lo_; }
  float tileWorld() const { return tileWorld_; }
  int tileBits() const;
  int mostPolygons() const;  // in one tile, as Detour's polygon references can number them

  // Safe to call for different tiles at once: it only reads what the constructor made.
  BuiltTile build(int tx, int tz) const;

 private:
  void sortIntoTiles();
  void tilesOf(Vec3 lo, Vec3 hi, int& x0, int& x1, int& z0, int& z1) const;

  const NavGeometry& g_;
  NavMeshSettings agent_;
  rcConfig config_{};
  Vec3 lo_{0, 0, 0}, hi_{0, 0, 0};
  float tileWorld_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<unsigned char> areas_;  // per triangle
  std::vector<std::vector<int>> tileTriangles_, tileSolids_;
};

}  // namespace navigation_detail
}  // namespace engine
