#pragma once
// Moving an agent's corridor along the mesh: its position walks the surface from its first
// polygon toward where the agent went, stopping at the walls; the corridor takes in the
// polygons walked over; and the position is put at the mesh's height there. It gives exactly
// what Detour's dtPathCorridor::movePosition gives (the same path, count and position, to the
// bit, and the same answer), but reads the polygons from the mesh's table (nav_surface.h),
// searches the few polygons a step walks over without Detour's node pool, and reads the height
// from the polygon's detail triangles at once.
#include <DetourNavMesh.h>

#include <vector>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace engine {

class NavSurface;

// One per thread: it keeps the path a corridor is merged into.
class CorridorMover {
 public:
  // A move hands the corridor up to 16 polygons: the corridors moved hold at least as many.
  static constexpr int kMostWalkedOver = 16;

  // For corridors made for `capacity` polygons (dtPathCorridor::init), at least
  // kMostWalkedOver, on the mesh `surface` was read from.
  CorridorMover(const NavSurface& surface, int capacity);

  // Moves the corridor's position toward `to`. False, leaving the corridor as it was, when the
  // corridor is empty, its first polygon is no polygon of the mesh or either point is not
  // finite. `query` answers for the same mesh; a mesh with off-mesh connections is moved over
  // by Detour's own.
  bool move(dtPathCorridor& corridor, const float* to, dtNavMeshQuery& query, const dtQueryFilter& filter);

 private:
  const NavSurface& surface_;
  int capacity_;
  std::vector<dtPolyRef> merged_;  // a corridor's new path, when it grows or shrinks
};

}  // namespace engine
