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
#include "platform/navigation/nav_tiles.h"

namespace engine {

using navigation_detail::BuiltTile;
using navigation_detail::TiledBuild;

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "NavPoint keeps Detour's 32-bit polygon references");
static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices go to Recast as packed floats");

namespace {

constexpr int kQueryNodes = 2048;

// Tiles x0..x1 by z0..z1, row by row.
std::vector<BuiltTile> buildTiles(const TiledBuild& tiles, int x0, int x1, int z0, int z1) {
  const int columns = x1 - x0 + 1;
  std::vector<BuiltTile> built(static_cast<size_t>(columns * (z1 - z0 + 1)));
  forEachInParallel(built.size(), 1, [&](size_t i) {
    const int tile = static_cast<int>(i);
    built[i] = tiles.build(x0 + tile % columns, z0 + tile / columns);
  });
  return built;
}

}  // namespace

void NavMesh::FreeMesh::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  if (geometry.empty()) return nullptr;
  const TiledBuild tiles(geometry, settings);
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  const Vec3 origin = tiles.origin();
  params.orig[0] = origin.x, params.orig[1] = origin.y, params.orig[2] = origin.z;
  params.tileWidth = params.tileHeight = tiles.tileWorld();
  params.maxTiles = 1 << tiles.tileBits();
  params.maxPolys = tiles.mostPolygons();
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params))) {
    log().error("navigation mesh: Detour could not make a mesh of {} tiles", params.maxTiles);
    return nullptr;
  }
  std::vector<BuiltTile> built = buildTiles(tiles, 0, tiles.columns() - 1, 0, tiles.rows() - 1);
  for (size_t i = 0; i < built.size(); ++i)
    mesh->add(built[i], static_cast<int>(i) % tiles.columns(), static_cast<int>(i) / tiles.columns());
  if (mesh->tiles_ == 0) return nullptr;
  mesh->portals_ = std::make_unique<NavPortals>(*mesh->mesh_);
  mesh->portals_->readAll();
  mesh->query_.reset(dtAllocNavMeshQuery());
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), kQueryNodes))) {
    log().error("navigation mesh: Detour could not make a query for the mesh");
    return nullptr;
  }
  return mesh;
}

void NavMesh::add(BuiltTile& tile, int x, int z) {
  for (const std::string& note : tile.notes) log().warn("navigation mesh, tile ({}, {}): {}", x, z, note);
  if (!tile.data) return;
  dtTileRef ref = 0;
  if (dtStatusFailed(mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, &ref))) {
    dtFree(tile.data);
    log().warn("navigation mesh, tile ({}, {}): Detour would not take it", x, z);
    return;
  }
  ++tiles_;
  polygons_ += mesh_->getTileByRef(ref)->header->polyCount;
  bytes_ += static_cast<size_t>(tile.size);
}

void NavMesh::remove(int x, int z) {
  const dtMeshTile* tile = mesh_->getTileAt(x, z, 0);
  if (!tile) return;
  --tiles_;
  polygons_ -= tile->header->polyCount;
  bytes_ -= static_cast<size_t>(tile->dataSize);
  mesh_->removeTile(mesh_->getTileRef(tile), nullptr, nullptr);
}

bool NavMesh::rebuildTiles(const NavGeometry& geometry, const NavMeshSettings& settings, Vec3 lo, Vec3 hi) {
  if (geometry.empty()) return false;
  const TiledBuild tiles(geometry, settings);
  const dtNavMeshParams& params = *mesh_->getParams();
  const Vec3 origin = tiles.origin();
  if (origin != Vec3(params.orig[0], params.orig[1], params.orig[2]) || tiles.tileWorld() != params.tileWidth ||
      (1 << tiles.tileBits()) != params.maxTiles || tiles.mostPolygons() != params.maxPolys)
    return false;
  int x0, x1, z0, z1;
  tiles.tilesOf(lo, hi, x0, x1, z0, z1);
  std::vector<BuiltTile> built = buildTiles(tiles, x0, x1, z0, z1);
  for (size_t i = 0; i < built.size(); ++i) {
    const int x = x0 + static_cast<int>(i) % (x1 - x0 + 1), z = z0 + static_cast<int>(i) / (x1 - x0 + 1);
    remove(x, z);
    add(built[i], x, z);
  }
  portals_->readAround(x0, z0, x1, z1);
  return true;
}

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
