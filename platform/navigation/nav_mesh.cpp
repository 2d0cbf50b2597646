// Tiles are built on every core and added to the mesh in tile order, so the mesh is the same
// whichever thread built what.
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_portals.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/nav_tiles.h"

namespace engine {

using navigation_detail::BuiltTile;
using navigation_detail::TiledBuild;

// Detour can be built with 64-bit references, which would be cut short in NavPoint; this stops
// such a build.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "NavPoint keeps Detour's 32-bit polygon references");
static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices go to Recast as packed floats");

namespace {

// The size of the node pool that the query's searches share, set once at init.
constexpr int kQueryNodes = 2048;

// Each call writes only its own slot of a vector sized beforehand, so the threads need no lock.
// Tiles are numbered row by row: with 4 columns, tile 6 is column 2, row 1.
std::vector<BuiltTile> buildTiles(const TiledBuild& tiles) {
  const int count = tiles.columns() * tiles.rows();
  std::vector<BuiltTile> built(static_cast<size_t>(count));
  forEachInParallel(built.size(), 1, [&](size_t i) {
    const int tile = static_cast<int>(i);
    built[i] = tiles.build(tile % tiles.columns(), tile / tiles.columns());
  });
  return built;
}

}  // namespace

// Detour's objects come from its own allocator, so they go back through its free functions rather
// than delete.
void NavMesh::FreeMesh::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}
// Defined here, where the member types the header only declares are complete. Members go in
// reverse order, so the query is freed before the mesh it points to.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  if (geometry.empty()) return nullptr;
  const TiledBuild tiles(geometry, settings);
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  const Vec3 origin = tiles.origin();
  params.orig[0] = origin.x, params.orig[1] = origin.y, params.orig[2] = origin.z;
  params.tileWidth = params.tileHeight = tiles.tileWorld();
  // Detour divides a reference's bits between salt, tile and polygon, so the tile limit is a power
  // of two: 5 bits allow 32 tiles. Its init fails when too few bits are left for the salt.
  params.maxTiles = 1 << tiles.tileBits();
  params.maxPolys = tiles.mostPolygons();
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params))) {
    log().error("navigation mesh: Detour could not make a mesh of {} tiles", params.maxTiles);
    return nullptr;
  }
  std::vector<BuiltTile> built = buildTiles(tiles);
  // Adding a tile links it to the neighbours already there and so changes the shared mesh, which
  // is why this runs on one thread after all are built.
  for (size_t i = 0; i < built.size(); ++i) {
    BuiltTile& tile = built[i];
    const size_t x = i % static_cast<size_t>(tiles.columns()), z = i / static_cast<size_t>(tiles.columns());
    // Notes are logged even for a tile that came out without data.
    for (const std::string& note : tile.notes) log().warn("navigation mesh, tile ({}, {}): {}", x, z, note);
    if (!tile.data) continue;
    dtTileRef ref = 0;
    // With DT_TILE_FREE_DATA the mesh owns the data once it takes the tile; if it refuses, the
    // data is still ours to free.
    if (dtStatusFailed(mesh->mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, &ref))) {
      dtFree(tile.data);
      log().warn("navigation mesh, tile ({}, {}): Detour would not take it", x, z);
      continue;
    }
    ++mesh->tiles_;
    mesh->polygons_ += mesh->mesh_->getTileByRef(ref)->header->polyCount;
    mesh->bytes_ += static_cast<size_t>(tile.size);
  }
  if (mesh->tiles_ == 0) return nullptr;
  // The portals are read once, in the constructor, so every tile and the links between tiles must
  // be in place by now.
  mesh->portals_ = std::make_unique<NavPortals>(*mesh->mesh_);
  mesh->surface_ = std::make_unique<NavSurface>(*mesh->mesh_);
  mesh->query_.reset(dtAllocNavMeshQuery());
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), kQueryNodes))) {
    log().error("navigation mesh: Detour could not make a query for the mesh");
    return nullptr;
  }
  return mesh;
}

// Detour can succeed and still find nothing, leaving ref at 0. On false, out is untouched. The
// small slack absorbs rounding: a reach of 2 accepts a point up to 2.0001 away on that axis.
bool NavMesh::nearest(Vec3 point, Vec3 reach, NavPoint& out) const {
  dtPolyRef ref = 0;
  float at[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &reach.x, filter_.get(), &ref, at)) || !ref) return false;
  // Detour searches the polygons whose bounds meet the box, but the nearest point of a large
  // one can lie far outside it.
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(at[axis] - point[axis]) > reach[axis] + 1e-4f) return false;
  out.polygon = ref;
  out.position = Vec3(at[0], at[1], at[2]);
  return true;
}

}  // namespace engine
