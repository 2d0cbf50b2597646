// The crowd's corners against Detour's own dtPathCorridor::findCorners, side by side on the same
// corridors: every byte the two write must be the same.
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "nav_fixture.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_corners.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_portals.h"

namespace navtest {
namespace {

constexpr int kMostPath = 256;
constexpr int kMostCorners = 16;
constexpr int kCornerCounts[] = {1, 2, 4, kMostCorners};  // the crowd asks for 4

struct Corners {
  int count = 0;
  float verts[kMostCorners * 3];
  unsigned char flags[kMostCorners];
  dtPolyRef polygons[kMostCorners];
  Corners() {
    std::memset(verts, 0x5a, sizeof verts);
    std::memset(flags, 0x5a, sizeof flags);
    std::memset(polygons, 0x5a, sizeof polygons);
  }
  bool operator==(const Corners& o) const {
    return count == o.count && std::memcmp(verts, o.verts, sizeof verts) == 0 &&
           std::memcmp(flags, o.flags, sizeof flags) == 0 && std::memcmp(polygons, o.polygons, sizeof polygons) == 0;
  }
};

// Ours and Detour's, with each count of corners asked for; `shortEnds` counts the paths that
// end short of the target (on a polygon the corridor cannot leave). `ends` is kept from one
// corridor to the next, as a thread of the crowd keeps it.
void expectSameCorners(dtPathCorridor& corridor, const NavPortals& portals, dtNavMeshQuery& query, CornerEnds& ends,
                       int& shortEnds) {
  const dtQueryFilter filter;
  for (const int most : kCornerCounts) {
    Corners ours, detours;
    ours.count = findCorners(corridor, portals, query, filter, ends, ours.verts, ours.flags, ours.polygons, most);
    detours.count = corridor.findCorners(detours.verts, detours.flags, detours.polygons, most, &query, &filter);
    ASSERT_TRUE(ours == detours) << "from " << corridor.getPos()[0] << ", " << corridor.getPos()[2] << " to "
                                 << corridor.getTarget()[0] << ", " << corridor.getTarget()[2] << ", "
                                 << corridor.getPathCount() << " polygons, " << most << " corners asked for, "
                                 << ours.count << " found, Detour " << detours.count;
    const bool endsShort = detours.count > 0 && detours.count < most && detours.flags[detours.count - 1] == 0;
    shortEnds += endsShort ? 1 : 0;
  }
}

// Links between tiles that span part of their polygon's edge only (the tiles cut their
// sides into polygons differently).
int partialLinks(const dtNavMesh& mesh) {
  int count = 0;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p)
      for (unsigned int l = tile->polys[p].firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
        const dtLink& link = tile->links[l];
        if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) ++count;
      }
  }
  return count;
}

// A 100 m floor over 4 x 4 tiles, with pillars of several sizes too tall to climb (their tops
// are islands of their own) and a closed room nothing outside reaches.
class CornersTest : public NavTest {
 protected:
  CornersTest() {
    pillarsAndClosedRoom();
    build();
  }

  void build() {
    mesh = NavMesh::build(collectStaticGeometry(scene), settings);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->tileCount(), 4);
  }

  void expectSameCorners(dtPathCorridor& corridor) {
    navtest::expectSameCorners(corridor, mesh->portals(), mesh->query(), ends, shortEnds);
  }

  // A random point of the mesh on the floor or on a pillar's top; false where there is none.
  bool randomPoint(NavPoint& out) {
    const Vec3 at(random.range(-50.0f, 50.0f), random.wholeNumber(3) == 1 ? 3.0f : 0.0f, random.range(-50.0f, 50.0f));
    return mesh->nearest(at, {2, 1, 2}, out);
  }

  // A corridor from `from` toward `to` as the crowd makes one: the path found (a partial one
  // when `to` cannot be reached or the path is cut at `most` polygons), the target kept where
  // asked or drawn into the last polygon.
  bool corridorBetween(const NavPoint& from, const NavPoint& to, int most, bool targetInLastPolygon,
                       dtPathCorridor& corridor) {
    dtPolyRef path[kMostPath];
    int length = 0;
    mesh->query().findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &mesh->filter(), path, &length,
                           most);
    if (length == 0) return false;
    float target[3];
    dtVcopy(target, &to.position.x);
    if (targetInLastPolygon) mesh->query().closestPointOnPoly(path[length - 1], &to.position.x, target, nullptr);
    corridor.reset(from.polygon, &from.position.x);
    corridor.setCorridor(target, path, length);
    return true;
  }

  // Walks the corridor toward its corners, comparing at every step.
  void walkComparing(dtPathCorridor& corridor) {
    for (int step = 0; step < 300; ++step) {
      expectSameCorners(corridor);
      if (HasFatalFailure()) return;
      float verts[3 * 4];
      unsigned char flags[4];
      dtPolyRef polygons[4];
      const int count = corridor.findCorners(verts, flags, polygons, 4, &mesh->query(), &mesh->filter());
      if (count == 0) return;
      float toward[3];
      dtVsub(toward, verts, corridor.getPos());
      toward[1] = 0;
      const float length = dtVlen(toward);
      if (length < 0.01f) return;
      float next[3];
      dtVmad(next, corridor.getPos(), toward, std::min(1.0f, random.range(0.2f, 1.5f) / length));
      corridor.movePosition(next, &mesh->query(), &mesh->filter());
    }
  }

  NavMeshSettings settings;
  std::unique_ptr<NavMesh> mesh;
  Random random{7};
  CornerEnds ends;  // kept from corridor to corridor, as a thread of the crowd keeps it
  int shortEnds = 0;
};

TEST_F(CornersTest, RandomCorridorsGiveDetoursCornersAllAlongTheWay) {
  dtPathCorridor corridor;
  corridor.init(kMostPath);
  int walked = 0;
  for (int pair = 0; pair < 300; ++pair) {
    NavPoint from, to;
    if (!randomPoint(from) || !randomPoint(to)) continue;
    const int most = pair % 5 == 0 ? 6 : kMostPath;  // some cut short
    if (!corridorBetween(from, to, most, pair % 2 == 0, corridor)) continue;
    walkComparing(corridor);
    if (HasFatalFailure()) return;
    ++walked;
  }
  EXPECT_GT(walked, 100);
  EXPECT_GT(shortEnds, 0);  // some paths end short of their target
}

TEST_F(CornersTest, CorridorsStartingOnTheirFirstPortalOrOnACorner) {
  dtPathCorridor corridor;
  corridor.init(kMostPath);
  int tried = 0;
  for (int pair = 0; pair < 200; ++pair) {
    NavPoint from, to;
    if (!randomPoint(from) || !randomPoint(to) || !corridorBetween(from, to, kMostPath, true, corridor) ||
        corridor.getPathCount() < 2)
      continue;
    const std::vector<dtPolyRef> path(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    float target[3];
    dtVcopy(target, corridor.getTarget());
    const NavPortal* portal = mesh->portals().find(path[0], path[1]);
    ASSERT_TRUE(portal);
    // On the portal's ends and middle, and just off it each way (1 mm decides).
    for (const float t : {0.0f, 0.5f, 1.0f})
      for (const float off : {0.0f, 0.0009f, -0.0009f, 0.0011f, -0.0011f}) {
        float at[3];
        dtVlerp(at, portal->left, portal->right, t);
        at[0] += off;
        corridor.reset(path[0], at);
        corridor.setCorridor(target, path.data(), static_cast<int>(path.size()));
        expectSameCorners(corridor);
        if (HasFatalFailure()) return;
      }
    // On its first corner, and within a centimetre of it: the corner is dropped.
    float verts[3 * 4];
    unsigned char flags[4];
    dtPolyRef polygons[4];
    corridor.reset(path[0], &from.position.x);
    corridor.setCorridor(target, path.data(), static_cast<int>(path.size()));
    if (corridor.findCorners(verts, flags, polygons, 4, &mesh->query(), &mesh->filter()) == 0) continue;
    for (const float off : {0.0f, 0.009f, 0.011f}) {
      float at[3];
      dtVcopy(at, verts);
      at[2] += off;
      corridor.reset(path[0], at);
      corridor.setCorridor(target, path.data(), static_cast<int>(path.size()));
      expectSameCorners(corridor);
      if (HasFatalFailure()) return;
    }
    ++tried;
  }
  EXPECT_GT(tried, 50);
}

TEST_F(CornersTest, OnePolygonCorridors) {
  dtPathCorridor corridor;
  corridor.init(kMostPath);
  for (int i = 0; i < 200; ++i) {
    NavPoint at;
    if (!randomPoint(at)) continue;
    // A target inside the polygon, and one outside it (drawn onto its edge).
    for (const float reach : {0.3f, 30.0f}) {
      float target[3];
      dtVcopy(target, &at.position.x);
      target[0] += random.range(-reach, reach);
      target[2] += random.range(-reach, reach);
      corridor.reset(at.polygon, &at.position.x);
      corridor.setCorridor(target, &at.polygon, 1);
      expectSameCorners(corridor);
      if (HasFatalFailure()) return;
    }
  }
}

// Corridors of one polygon from and to its corners and the middles of its edges, where a point
// is as much over the polygon as off it; each target is also the end of a corridor on the
// neighbour across that edge, so the same target ends on two polygons one after the other.
TEST_F(CornersTest, CorridorsFromAndToPolygonsCornersAndEdges) {
  dtPathCorridor corridor;
  corridor.init(kMostPath);
  const dtNavMesh& detour = mesh->detour();
  for (int i = 0; i < 40; ++i) {
    NavPoint at;
    if (!randomPoint(at)) continue;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    ASSERT_TRUE(dtStatusSucceed(detour.getTileAndPolyByRef(at.polygon, &tile, &poly)));
    std::vector<std::array<float, 3>> points;
    for (int v = 0; v < poly->vertCount; ++v) {
      const float* a = &tile->verts[poly->verts[v] * 3];
      const float* b = &tile->verts[poly->verts[(v + 1) % poly->vertCount] * 3];
      points.push_back({a[0], a[1], a[2]});
      points.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2});
    }
    for (const auto& from : points)
      for (const auto& to : points) {
        corridor.reset(at.polygon, from.data());
        corridor.setCorridor(to.data(), &at.polygon, 1);
        expectSameCorners(corridor);
        if (HasFatalFailure()) return;
        for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
          const dtPolyRef neighbour = tile->links[l].ref;
          corridor.reset(neighbour, from.data());
          corridor.setCorridor(to.data(), &neighbour, 1);
          expectSameCorners(corridor);
          if (HasFatalFailure()) return;
        }
      }
  }
}

// Two 10 m tiles side by side, made by hand: the first in two polygons, one over the other,
// the second in one, so each of the second's links to the first covers half of its edge.
struct TwoTiles {
  struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  std::unique_ptr<dtNavMesh, FreeMesh> mesh{dtAllocNavMesh()};
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};

  TwoTiles() {
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 10;
    params.maxTiles = 4;
    params.maxPolys = 4;
    mesh->init(&params);
    // Vertices in cells of 1 m; a polygon's last six numbers are its neighbours across each
    // edge: another polygon, 0x8000 | side at the tile's side (0 the low x, 2 the high x),
    // 0xffff a wall.
    constexpr unsigned short kWall = 0xffff, kNone = 0xffff;
    add(0, {0, 0, 0, 0, 0, 5, 10, 0, 5, 10, 0, 0, 0, 0, 10, 10, 0, 10},
        {0, 1, 2, 3, kNone, kNone, kWall, 1,     0x8002, kWall, kNone, kNone,  //
         1, 4, 5, 2, kNone, kNone, kWall, kWall, 0x8002, 0,     kNone, kNone});
    add(1, {0, 0, 0, 0, 0, 10, 10, 0, 10, 10, 0, 0},
        {0, 1, 2, 3, kNone, kNone, 0x8000, kWall, kWall, kWall, kNone, kNone});
    query->init(mesh.get(), 64);
  }

  void add(int x, std::vector<unsigned short> verts, std::vector<unsigned short> polygons) {
    const int count = static_cast<int>(polygons.size()) / 12;
    std::vector<unsigned short> flags(static_cast<size_t>(count), 1);
    std::vector<unsigned char> areas(static_cast<size_t>(count), 0);
    dtNavMeshCreateParams p{};
    p.verts = verts.data();
    p.vertCount = static_cast<int>(verts.size()) / 3;
    p.polys = polygons.data();
    p.polyFlags = flags.data();
    p.polyAreas = areas.data();
    p.polyCount = count;
    p.nvp = 6;
    p.walkableHeight = 2;
    p.walkableRadius = 0.5f;
    p.walkableClimb = 0.5f;
    p.tileX = x;
    p.bmin[0] = 10 * static_cast<float>(x);
    p.bmax[0] = 10 * static_cast<float>(x + 1), p.bmax[1] = 1, p.bmax[2] = 10;
    p.cs = p.ch = 1;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(dtCreateNavMeshData(&p, &data, &size));
    ASSERT_TRUE(dtStatusSucceed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)));
  }
};

TEST(CornersOnTwoTiles, PortalsAlongPartOfATilesSideGiveDetoursCorners) {
  TwoTiles tiles;
  ASSERT_GT(partialLinks(*tiles.mesh), 0);
  NavPortals portals(*tiles.mesh);
  const dtQueryFilter filter;
  dtPathCorridor corridor;
  corridor.init(kMostPath);
  Random random(3);
  CornerEnds ends;
  int shortEnds = 0;
  for (int i = 0; i < 200; ++i) {
    // Either way across the tiles' side, from anywhere to anywhere.
    float from[3] = {random.range(0.0f, 20.0f), 0, random.range(0.0f, 10.0f)};
    float to[3] = {random.range(0.0f, 20.0f), 0, random.range(0.0f, 10.0f)};
    const float reach[3] = {0.5f, 1, 0.5f};
    dtPolyRef start = 0, end = 0, path[kMostPath];
    int length = 0;
    tiles.query->findNearestPoly(from, reach, &filter, &start, from);
    tiles.query->findNearestPoly(to, reach, &filter, &end, to);
    tiles.query->findPath(start, end, from, to, &filter, path, &length, kMostPath);
    ASSERT_GT(length, 0);
    corridor.reset(start, from);
    corridor.setCorridor(to, path, length);
    expectSameCorners(corridor, portals, *tiles.query, ends, shortEnds);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace navtest
