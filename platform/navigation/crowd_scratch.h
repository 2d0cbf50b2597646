#pragma once
// Private to the crowd: what one thread needs for the crowd's steps, made once per thread.
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <memory>

#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_mesh.h"

namespace engine {

struct Crowd::Scratch {
  static constexpr int kSearchNodes = 512;
  static constexpr int kMostNeighbours = DT_CROWDAGENT_MAX_NEIGHBOURS;
  static constexpr int kMostWalls = 8;

  explicit Scratch(const NavMesh& mesh) : query(dtAllocNavMeshQuery()), avoidance(dtAllocObstacleAvoidanceQuery()) {
    query->init(&mesh.detour(), kSearchNodes);
    avoidance->init(kMostNeighbours, kMostWalls);
  }

  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  struct FreeAvoidance {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
  };
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  std::unique_ptr<dtObstacleAvoidanceQuery, FreeAvoidance> avoidance;
  NeighbourCells::Marks neighbours;  // what this thread's neighbour queries found
};

}  // namespace engine
