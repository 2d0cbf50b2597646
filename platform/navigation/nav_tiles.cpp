// One tile: rasterise the triangles that reach it, fill the solids, filter what an agent cannot
// stand on, erode by the agent's radius, partition into regions, trace contours, make polygons
// with height detail, and pack it for Detour.
#include "platform/navigation/nav_tiles.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/navigation/nav_geometry.h"

namespace engine::navigation_detail {
namespace {

constexpr int kTileCells = 128;    // voxels along a tile's side
constexpr int kMostTileBits = 14;  // of Detour's 22 for tile and polygon: 256 polygons a tile at least
constexpr int kReferenceBits = 22;
constexpr int kVertsPerPolygon = 6;          // Detour's most
constexpr unsigned short kWalkableFlag = 1;  // the default query filter takes any flag

// Recast's warnings and errors, kept for the log; its progress notes are dropped.
class NoteContext : public rcContext {
 public:
  std::vector<std::string> notes;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category != RC_LOG_PROGRESS) notes.emplace_back(message, static_cast<size_t>(length));
  }
};

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

int bitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Walkable whichever way a triangle is wound: scene meshes carry no winding convention, and
// filling the solids keeps the undersides of boxes from counting as floor.
unsigned char areaOf(const Vec3& a, const Vec3& b, const Vec3& c, float cosSlope) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 0 && std::abs(n.y) / length >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// The part of the vertical line through (x, z) inside the box, as heights [lo, hi].
bool verticalExtent(const NavSolid& s, float x, float z, float& lo, float& hi) {
  lo = -INFINITY, hi = INFINITY;
  const Vec3 p(x - s.center.x, -s.center.y, z - s.center.z);
  for (const Vec3& axis : s.axes) {
    const float lengthSq = glm::dot(axis, axis);
    const float along = glm::dot(p, axis);  // where the line is at height 0, along this axis
    if (std::abs(axis.y) < 1e-6f) {
      if (std::abs(along) > lengthSq) return false;
      continue;
    }
    float a = (-lengthSq - along) / axis.y, b = (lengthSq - along) / axis.y;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a), hi = std::min(hi, b);
  }
  return lo <= hi;
}

Vec3 reachOf(const NavSolid& s) { return glm::abs(s.axes[0]) + glm::abs(s.axes[1]) + glm::abs(s.axes[2]); }

// Triangles alone leave a box hollow: its floor and its lid with room between them. Filling
// each column whose centre lies inside makes it one span, so only its top can be floor.
void fill(rcContext& ctx, const NavSolid& s, rcHeightfield& solid, const rcConfig& c) {
  const Vec3 lo = s.center - reachOf(s), hi = s.center + reachOf(s);
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - c.bmin[0]) / c.cs)));
  const int x1 = std::min(c.width - 1, static_cast<int>(std::floor((hi.x - c.bmin[0]) / c.cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - c.bmin[2]) / c.cs)));
  const int z1 = std::min(c.height - 1, static_cast<int>(std::floor((hi.z - c.bmin[2]) / c.cs)));
  // Rounded down at the top, so the lid's own span (rounded up) decides what the top is.
  const auto cell = [&](float y) {
    return static_cast<unsigned short>(
        std::clamp(static_cast<int>(std::floor((y - c.bmin[1]) / c.ch)), 0, RC_SPAN_MAX_HEIGHT));
  };
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float bottom, top;
      const float cx = c.bmin[0] + (static_cast<float>(x) + 0.5f) * c.cs;
      const float cz = c.bmin[2] + (static_cast<float>(z) + 0.5f) * c.cs;
      if (verticalExtent(s, cx, cz, bottom, top) && top >= c.bmin[1])
        rcAddSpan(&ctx, solid, x, z, cell(bottom), cell(top), RC_NULL_AREA, c.walkableClimb);
    }
}

}  // namespace

TiledBuild::TiledBuild(const NavGeometry& geometry, const NavMeshSettings& settings) : g_(geometry), agent_(settings) {
  lo_ = Vec3(INFINITY), hi_ = Vec3(-INFINITY);
  for (const Vec3& v : g_.vertices) lo_ = glm::min(lo_, v), hi_ = glm::max(hi_, v);
  const float slope = std::clamp(settings.agentSlope, 0.0f, 89.9f);
  const float cosSlope = std::cos(glm::radians(slope));
  areas_.reserve(g_.triangles.size() / 3);
  for (size_t i = 0; i < g_.triangles.size(); i += 3) {
    const auto at = [&](size_t k) { return g_.vertices[static_cast<size_t>(g_.triangles[i + k])]; };
    areas_.push_back(areaOf(at(0), at(1), at(2), cosSlope));
  }

  rcConfig& c = config_;
  c.cs = settings.cellSize;
  c.ch = settings.cellHeight;
  c.walkableSlopeAngle = slope;
  c.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kVertsPerPolygon;
  c.tileSize = kTileCells;
  c.borderSize = c.walkableRadius + 3;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  // A very large scene gets larger tiles rather than more than a reference can number.
  for (;;) {
    tileWorld_ = static_cast<float>(c.tileSize) * c.cs;
    columns_ = std::max(1, static_cast<int>(std::ceil((hi_.x - lo_.x) / tileWorld_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((hi_.z - lo_.z) / tileWorld_)));
    if (tileBits() <= kMostTileBits) break;
    c.tileSize *= 2;
  }
  c.width = c.height = c.tileSize + 2 * c.borderSize;
  sortIntoTiles();
}

int TiledBuild::tileBits() const { return bitsFor(columns_ * rows_); }

int TiledBuild::mostPolygons() const { return 1 << (kReferenceBits - tileBits()); }

void TiledBuild::tilesOf(Vec3 lo, Vec3 hi, int& x0, int& x1, int& z0, int& z1) const {
  const float border = static_cast<float>(config_.borderSize) * config_.cs;
  const auto at = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld_)), 0, count - 1);
  };
  x0 = at(lo.x - border, lo_.x, columns_), x1 = at(hi.x + border, lo_.x, columns_);
  z0 = at(lo.z - border, lo_.z, rows_), z1 = at(hi.z + border, lo_.z, rows_);
}

void TiledBuild::sortIntoTiles() {
  const size_t tiles = static_cast<size_t>(columns_ * rows_);
  tileTriangles_.assign(tiles, {});
  tileSolids_.assign(tiles, {});
  const auto spread = [&](Vec3 lo, Vec3 hi, int item, std::vector<std::vector<int>>& lists) {
    int x0, x1, z0, z1;
    tilesOf(lo, hi, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) lists[static_cast<size_t>(z * columns_ + x)].push_back(item);
  };
  for (size_t t = 0; t < areas_.size(); ++t) {
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& v = g_.vertices[static_cast<size_t>(g_.triangles[t * 3 + k])];
      lo = glm::min(lo, v), hi = glm::max(hi, v);
    }
    spread(lo, hi, static_cast<int>(t), tileTriangles_);
  }
  for (size_t s = 0; s < g_.solids.size(); ++s) {
    const Vec3 reach = reachOf(g_.solids[s]);
    // Lower than an agent, a box has no room inside to count as floor: it needs no filling.
    if (2 * reach.y >= static_cast<float>(config_.walkableHeight - 1) * config_.ch)
      spread(g_.solids[s].center - reach, g_.solids[s].center + reach, static_cast<int>(s), tileSolids_);
  }
}

BuiltTile TiledBuild::build(int tx, int tz) const {
  BuiltTile out;
  const std::vector<int>& triangles = tileTriangles_[static_cast<size_t>(tz * columns_ + tx)];
  if (triangles.empty()) return out;
  NoteContext ctx;
  rcConfig c = config_;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  c.bmin[0] = lo_.x + static_cast<float>(tx) * tileWorld_ - border;
  c.bmin[1] = lo_.y;
  c.bmin[2] = lo_.z + static_cast<float>(tz) * tileWorld_ - border;
  c.bmax[0] = lo_.x + static_cast<float>(tx + 1) * tileWorld_ + border;
  c.bmax[1] = hi_.y;
  c.bmax[2] = lo_.z + static_cast<float>(tz + 1) * tileWorld_ + border;
  const auto done = [&] {
    out.notes = std::move(ctx.notes);
    return std::move(out);
  };

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return done();
  std::vector<int> indices;
  std::vector<unsigned char> areas;
  indices.reserve(triangles.size() * 3);
  areas.reserve(triangles.size());
  for (int t : triangles) {
    const size_t at = static_cast<size_t>(t) * 3;
    indices.insert(indices.end(), {g_.triangles[at], g_.triangles[at + 1], g_.triangles[at + 2]});
    areas.push_back(areas_[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, &g_.vertices[0].x, static_cast<int>(g_.vertices.size()), indices.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, c.walkableClimb))
    return done();
  for (int s : tileSolids_[static_cast<size_t>(tz * columns_ + tx)])
    fill(ctx, g_.solids[static_cast<size_t>(s)], *solid, c);
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *open)) return done();
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *open)) return done();
  // Layer regions: no distance field to build, and polygons as well shaped as a tile needs.
  if (!rcBuildLayerRegions(&ctx, *open, c.borderSize, c.minRegionArea)) return done();

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *open, c.maxSimplificationError, c.maxEdgeLen, *contours)) return done();
  if (contours->nconts == 0) return done();
  RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polygons)) return done();
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polygons, *open, c.detailSampleDist, c.detailSampleMaxError, *detail))
    return done();
  if (polygons->npolys == 0) return done();
  if (polygons->npolys > mostPolygons()) {
    ctx.notes.push_back("tile has " + std::to_string(polygons->npolys) + " polygons, more than a tile can number (" +
                        std::to_string(mostPolygons()) + "); it is left out");
    return done();
  }
  for (int i = 0; i < polygons->npolys; ++i)
    if (polygons->areas[i] == RC_WALKABLE_AREA) polygons->flags[i] = kWalkableFlag;
  // Recast gives every surface a span at least one cell tall, so the mesh rides up to a cell
  // above the floor. One cell lower it touches it (flat ground on a cell boundary exactly),
  // and an agent's feet with it.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= c.ch;

  dtNavMeshCreateParams p{};
  p.verts = polygons->verts;
  p.vertCount = polygons->nverts;
  p.polys = polygons->polys;
  p.polyAreas = polygons->areas;
  p.polyFlags = polygons->flags;
  p.polyCount = polygons->npolys;
  p.nvp = polygons->nvp;
  p.detailMeshes = detail->meshes;
  p.detailVerts = detail->verts;
  p.detailVertsCount = detail->nverts;
  p.detailTris = detail->tris;
  p.detailTriCount = detail->ntris;
  p.walkableHeight = agent_.agentHeight;
  p.walkableRadius = agent_.agentRadius;
  p.walkableClimb = agent_.agentClimb;
  p.tileX = tx;
  p.tileY = tz;
  rcVcopy(p.bmin, polygons->bmin);
  rcVcopy(p.bmax, polygons->bmax);
  p.bmin[1] -= c.ch;
  p.bmax[1] -= c.ch;
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) ctx.notes.push_back("Detour could not pack the tile");
  return done();
}

}  // namespace engine::navigation_detail
