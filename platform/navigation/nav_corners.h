#pragma once
// The corners an agent steers for: its corridor pulled straight from where it stands toward
// its target, the first few turns of the way. It finds exactly what Detour's
// dtPathCorridor::findCorners finds (the same points, flags and polygons, in the same count,
// with the same corners dropped for lying within 1 cm of the agent), but reads the portals
// from the mesh's table (nav_portals.h) instead of from each polygon's links.
#include <DetourNavMesh.h>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace engine {

class NavPortals;

// The last corridor's target put on its polygon's boundary, kept for the next corridor to the
// same point: one for each thread that finds corners, and for one mesh.
struct CornerEnds {
  dtPolyRef polygon = 0;  // 0: none kept
  float target[3]{};
  float end[3]{};
};

// Writes at most `most` corners and returns their count; `query` answers for the mesh the
// portals were read from. A mesh with off-mesh connections is left to Detour's own (with
// `filter`, which it takes and does not read).
int findCorners(dtPathCorridor& corridor, const NavPortals& portals, dtNavMeshQuery& query, const dtQueryFilter& filter,
                CornerEnds& ends, float* verts, unsigned char* flags, dtPolyRef* polygons, int most);

}  // namespace engine
