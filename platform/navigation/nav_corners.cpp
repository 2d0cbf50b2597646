// String pulling (the "simple stupid funnel"): from the apex, the funnel's two sides follow the
// portals' ends while each new end narrows it; an end that would cross the other side makes
// that side's end the next corner, the new apex, and the search starts again from the portal
// after it. Each step is Detour's, in its order and with its arithmetic, so the corners come
// out the same to the bit.
#include "platform/navigation/nav_corners.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <bit>
#include <cstdint>

#include "platform/navigation/nav_arithmetic.h"
#include "platform/navigation/nav_portals.h"

namespace engine {
namespace {

constexpr float kOnPortal = 0.001f;      // a start this near its first portal has crossed it
constexpr float kCornerReached = 0.01f;  // corners this near the agent are behind it

// Detour's dtVequal (points closer than 1/16384, squared as it squares), inlined: it is asked
// for at every portal passed.
constexpr float kSamePoint = (1.0f / 16384) * (1.0f / 16384);
bool samePoint(const float* a, const float* b) { return dtVdistSqr(a, b) < kSamePoint; }

// The straight path as it is written, point by point.
struct StraightPath {
  float* verts;
  unsigned char* flags;
  dtPolyRef* polygons;
  int most;
  int count = 0;

  // A point where the last one is only takes its flag and polygon. False once the path is
  // full or a new point has ended it.
  bool add(const float* at, unsigned char flag, dtPolyRef polygon) {
    if (count > 0 && samePoint(&verts[(count - 1) * 3], at)) {
      flags[count - 1] = flag;
      polygons[count - 1] = polygon;
      return true;
    }
    dtVcopy(&verts[count * 3], at);
    flags[count] = flag;
    polygons[count] = polygon;
    ++count;
    return count < most && flag != DT_STRAIGHTPATH_END;
  }
};

// Where a point lies from the apex, across: Detour's 2D triangle area of (apex, a, b) is
// `b.x * a.z - a.x * b.z` of the two, each difference taken once.
struct FromApex {
  float x, z;
};

float area(FromApex a, FromApex b) { return b.x * a.z - a.x * b.z; }

// The funnel's apex: the last corner, its place read once (the funnel's sides are measured
// from it at every portal).
struct Apex {
  const float* at;
  int index;  // the portal it came from
  float x, y, z;

  Apex(const float* point, int portal) : at(point), index(portal), x(point[0]), y(point[1]), z(point[2]) {}

  FromApex to(const float* point) const { return {point[0] - x, point[2] - z}; }

  // Detour's dtVequal of the apex and `point`, which lies `offset` from it. Most are far apart
  // along x already, and adding squares to that makes it no nearer.
  bool isAt(const float* point, FromApex offset) const {
    const float alongX = offset.x * offset.x;
    if (alongX >= kSamePoint) return false;
    const float dy = point[1] - y;
    return alongX + dy * dy + offset.z * offset.z < kSamePoint;
  }
};

// One side of the funnel: its end, the polygon past the portal that end came from (0 for the
// target) and that portal's index.
struct Side {
  const float* at;
  dtPolyRef polygon;
  int index;
  FromApex offset;  // of `at`
  bool onApex;      // `at` is where the apex is

  // At a corner the side closes on the apex (keeping its polygon).
  void closeOn(const Apex& apex) {
    at = apex.at;
    index = apex.index;
    offset = {0, 0};
    onApex = true;
  }
};

// Whether the funnel stays open as `end` (the portal's end on `mine`'s side; `sign` 1 for the
// left, -1 for the right) comes in: an end outside the funnel leaves it as it is, one inside
// narrows `mine` to it. False when it crosses `other`: `other`'s end is then a corner. Twice
// for every portal passed: inlined, as the compiler would not on its own.
[[gnu::always_inline]] inline bool narrow(Side& mine, const Side& other, const Apex& apex, const float* end,
                                          float sign, dtPolyRef polygon, int index) {
  const FromApex offset = apex.to(end);
  if (!(sign * area(mine.offset, offset) >= 0)) return true;
  if (mine.onApex || sign * area(other.offset, offset) < 0) {
    mine = {end, polygon, index, offset, apex.isAt(end, offset)};
    return true;
  }
  return false;
}

// Detour's closestPointOnPolyBoundary: the point itself when it lies over the polygon (as the
// agent and its target mostly do: found without measuring every edge), else the nearest point of
// the polygon's edges. False for a polygon not in the mesh.
bool onBoundary(const NavPortals& portals, dtNavMeshQuery& query, dtPolyRef polygon, const float* point, float* out) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!portals.polygonOf(polygon, tile, poly)) return false;
  if (overPolygon(point, poly->vertCount, [&](int i) { return &tile->verts[poly->verts[i] * 3]; })) {
    dtVcopy(out, point);
    return true;
  }
  return dtStatusSucceed(query.closestPointOnPolyBoundary(polygon, point, out));
}

// Whether two points are the same floats, bit for bit.
bool sameBits(const float* a, const float* b) {
  return std::bit_cast<uint32_t>(a[0]) == std::bit_cast<uint32_t>(b[0]) &&
         std::bit_cast<uint32_t>(a[1]) == std::bit_cast<uint32_t>(b[1]) &&
         std::bit_cast<uint32_t>(a[2]) == std::bit_cast<uint32_t>(b[2]);
}

// The target on its polygon's boundary, as the last corridor ended there: a horde chasing one
// target asks for the same point corridor after corridor.
bool targetOnBoundary(const NavPortals& portals, dtNavMeshQuery& query, dtPolyRef polygon, const float* target,
                      CornerEnds& last, float* out) {
  if (last.polygon != polygon || !sameBits(last.target, target)) {
    last.polygon = 0;
    if (!onBoundary(portals, query, polygon, target, last.end)) return false;
    last.polygon = polygon;
    dtVcopy(last.target, target);
  }
  dtVcopy(out, last.end);
  return true;
}

void pullStraight(const dtPathCorridor& corridor, const NavPortals& portals, dtNavMeshQuery& query, CornerEnds& ends,
                  StraightPath& out) {
  const float* position = corridor.getPos();
  const float* target = corridor.getTarget();
  const dtPolyRef* path = corridor.getPath();
  const int length = corridor.getPathCount();
  if (!dtVisfinite(position) || !dtVisfinite(target) || !path || length <= 0 || !path[0] || out.most <= 0) return;
  // Both ends on their polygons' boundary, as Detour takes them.
  float start[3], end[3];
  if (!onBoundary(portals, query, path[0], position, start) ||
      !targetOnBoundary(portals, query, path[length - 1], target, ends, end) ||
      !out.add(start, DT_STRAIGHTPATH_START, path[0]))
    return;

  if (length > 1) {
    Apex apex(start, 0);
    Side left{start, path[0], 0, {0, 0}, true}, right = left;
    for (int i = 0; i < length; ++i) {
      const float* leftEnd = end;
      const float* rightEnd = end;
      dtPolyRef next = 0;
      if (i + 1 < length) {
        const NavPortal* portal = portals.find(path[i], path[i + 1]);
        if (!portal) {
          // The corridor leaves the mesh here (a polygon gone): the path ends on this polygon,
          // short of the target.
          float shortEnd[3];
          if (onBoundary(portals, query, path[i], target, shortEnd)) out.add(shortEnd, 0, path[i]);
          return;
        }
        leftEnd = portal->left;
        rightEnd = portal->right;
        next = path[i + 1];
        float along;
        if (i == 0 && distanceToSegmentSquared2D(apex.at, leftEnd, rightEnd, along) < dtSqr(kOnPortal)) continue;
      }
      Side corner;
      if (!narrow(right, left, apex, rightEnd, -1, next, i))
        corner = left;
      else if (!narrow(left, right, apex, leftEnd, 1, next, i))
        corner = right;
      else
        continue;
      // A corner: the apex moves to it, the funnel closes there and opens again from the
      // portal after it.
      apex = Apex(corner.at, corner.index);
      if (!out.add(apex.at, corner.polygon ? 0 : DT_STRAIGHTPATH_END, corner.polygon)) return;
      left.closeOn(apex);
      right.closeOn(apex);
      i = apex.index;
    }
  }
  out.add(end, DT_STRAIGHTPATH_END, 0);
}

}  // namespace

int findCorners(dtPathCorridor& corridor, const NavPortals& portals, dtNavMeshQuery& query, const dtQueryFilter& filter,
                CornerEnds& ends, float* verts, unsigned char* flags, dtPolyRef* polygons, int most) {
  if (portals.hasOffMeshConnections()) return corridor.findCorners(verts, flags, polygons, most, &query, &filter);
  StraightPath path{verts, flags, polygons, most};
  pullStraight(corridor, portals, query, ends, path);
  // Corners the agent stands on are behind it.
  int count = path.count;
  while (count > 0 && !(dtVdist2DSqr(verts, corridor.getPos()) > dtSqr(kCornerReached))) {
    --count;
    if (count == 0) break;
    for (int k = 0; k < count; ++k) {  // a few at most: no call for it
      flags[k] = flags[k + 1];
      polygons[k] = polygons[k + 1];
      dtVcopy(&verts[k * 3], &verts[(k + 1) * 3]);
    }
  }
  return count;
}

}  // namespace engine
