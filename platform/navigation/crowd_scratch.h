#pragma once
// Private to the crowd: what one thread needs for the crowd's steps, made once per thread.
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_avoidance.h"
#include "platform/navigation/nav_corners.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_move.h"

namespace engine {

struct Crowd::Scratch {
  static constexpr int kSearchNodes = 512;
  static_assert(AvoidanceSampler::kMostCircles >= DT_CROWDAGENT_MAX_NEIGHBOURS, "every neighbour is avoided");

  Scratch(const NavMesh& mesh, int corridorCapacity, const dtObstacleAvoidanceParams& avoidanceParams)
      : query(dtAllocNavMeshQuery()), avoidance(avoidanceParams), mover(mesh.surface(), corridorCapacity) {
    query->init(&mesh.detour(), kSearchNodes);
  }

  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  AvoidanceSampler avoidance;
  NeighbourCells::Marks neighbours;  // what this thread's neighbour queries found
  CornerEnds corners;                // the last target this thread's corners ended on
  CorridorMover mover;               // moves the corridors along the mesh
};

}  // namespace engine
