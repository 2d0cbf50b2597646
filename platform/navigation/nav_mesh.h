#pragma once
// A navigation mesh: Recast voxelises the static geometry tile by tile, and Detour holds the
// tiles and answers queries on them. The mesh is built once, with the tables the crowd reads
// of it: its portals (nav_portals.h) and its surface (nav_surface.h).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavPortals;
class NavSurface;
struct NavGeometry;
struct NavMeshSettings;

// A point on the mesh and the polygon it lies in.
struct NavPoint {
  uint32_t polygon = 0;
  Vec3 position{0, 0, 0};
};

class NavMesh {
 public:
  // Null when nothing in the geometry is walkable for the settings' agent.
  static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavMeshSettings& settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The point of the mesh nearest `point` inside the box of half extents `reach` around it.
  bool nearest(Vec3 point, Vec3 reach, NavPoint& out) const;

  dtNavMesh& detour() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  const NavPortals& portals() const { return *portals_; }
  const NavSurface& surface() const { return *surface_; }
  int tileCount() const { return tiles_; }
  int polygonCount() const { return polygons_; }
  size_t bytes() const { return bytes_; }

 private:
  NavMesh();
  struct FreeMesh {
    void operator()(dtNavMesh* m) const;
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const;
  };
  std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<NavPortals> portals_;
  std::unique_ptr<NavSurface> surface_;
  int tiles_ = 0;
  int polygons_ = 0;
  size_t bytes_ = 0;
};

}  // namespace engine
