// A corridor's move, step by step as Detour takes it: a breadth-first walk over the polygons
// around the line moved along (moveAlongSurface), the polygons walked over merged into the front
// of the corridor (dtMergeCorridorStartMoved), and the height of the new first polygon at the
// point reached (getPolyHeight). Each test and each sum is Detour's, in its order, so the
// corridor comes out the same to the bit; what differs is where the polygons are read from and
// that the few a move reaches are kept in small arrays rather than in a hashed node pool.
#include "platform/navigation/nav_move.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "platform/navigation/nav_arithmetic.h"
#include "platform/navigation/nav_surface.h"

namespace engine {
namespace {

using Polygon = NavSurface::Polygon;

constexpr int kMostReached = 64;       // polygons a move's walk may reach (Detour's small node pool)
constexpr int kMostWaiting = 48;       // polygons waiting to be walked over at once (its stack)
constexpr int kMostAcross = 8;         // neighbours taken across one edge at a tile's side
constexpr float kReachSlack = 0.001f;  // the walk reaches this much further than half the move

// Whether `point` lies over the polygon (Detour's dtPointInPolygon): once or twice a move.
bool inside(const float* point, const Polygon& p) {
  return overPolygon(point, p.vertexCount, [&p](int i) { return &p.verts[i * 3]; });
}

// Detour's query filter, whose test the library keeps to itself: a polygon passes with any of
// the filter's include flags and none of its exclude flags.
bool passes(const dtQueryFilter& filter, unsigned short flags) {
  return (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
}

// Detour's dtClosestHeightPointTriangle: the triangle's height under `point` when it lies over
// the triangle.
bool heightOver(const NavSurface::Triangle& t, const float* point, float& height) {
  constexpr float kFlat = 1e-6f;
  float v0[3], v1[3], v2[3];
  dtVsub(v0, t.c, t.a);
  dtVsub(v1, t.b, t.a);
  dtVsub(v2, point, t.a);
  float denominator = v0[0] * v1[2] - v0[2] * v1[0];
  if (std::fabs(denominator) < kFlat) return false;
  float u = v1[2] * v2[0] - v1[0] * v2[2];
  float v = v0[0] * v2[2] - v0[2] * v2[0];
  if (denominator < 0) {
    denominator = -denominator;
    u = -u;
    v = -v;
  }
  if (u >= 0.0f && v >= 0.0f && (u + v) <= denominator) {
    height = t.a[1] + (v0[1] * u + v1[1] * v) / denominator;
    return true;
  }
  return false;
}

// Where a move's walk ends and the polygons walked over, from the first to the one it ends on.
struct Walk {
  float end[3];
  dtPolyRef walkedOver[CorridorMover::kMostWalkedOver];
  int count = 0;           // of walkedOver; 0 when the walk found neither the target nor a wall
  uint32_t last = 0;       // the table's index of walkedOver[count - 1]
  bool lastHolds = false;  // the end is the target, found inside the polygon walked over last
};

// A polygon the walk reached: waiting or walked over once it is `closed`.
struct Reached {
  dtPolyRef ref;
  uint32_t polygon;  // its index in the table
  int from;          // the one it was reached from; -1 for the first
  bool closed;
};

// Detour's moveAlongSurface: polygon by polygon from the first, nearest first, while their
// edges lie near the line moved along; it stops in the polygon that holds the target, else ends
// at the nearest point of the walls (edges with no neighbour the filter lets through) of the
// polygons walked over.
Walk walkAlongSurface(const NavSurface& surface, const Polygon& first, const float* from, const float* to,
                      const dtQueryFilter& filter) {
  Walk walk;
  // Mostly, the target lies in the first polygon: the walk ends there at once.
  if (inside(to, first)) {
    dtVcopy(walk.end, to);
    walk.walkedOver[0] = first.ref;
    walk.count = 1;
    walk.last = surface.indexOf(first);
    walk.lastHolds = true;
    return walk;
  }
  Reached reached[kMostReached];
  int reachedCount = 0;
  reached[reachedCount++] = {first.ref, surface.indexOf(first), -1, true};
  int waiting[kMostReached];
  int next = 0, end = 0;
  waiting[end++] = 0;
  const auto reach = [&](const NavSurface::Neighbour& n) {
    for (int k = 0; k < reachedCount; ++k)
      if (reached[k].ref == n.ref) return k;
    if (reachedCount == kMostReached) return -1;
    reached[reachedCount] = {n.ref, n.polygon, -1, false};
    return reachedCount++;
  };

  float middle[3];
  dtVlerp(middle, from, to, 0.5f);
  const float reachSquared = dtSqr(dtVdist(from, to) / 2.0f + kReachSlack);
  dtVcopy(walk.end, from);
  float nearestWall = FLT_MAX;
  int ends = -1;
  while (next < end) {
    const int current = waiting[next++];
    const Polygon& p = surface.polygon(reached[current].polygon);
    if (current > 0 && inside(to, p)) {  // (the first was looked at above)
      ends = current;
      dtVcopy(walk.end, to);
      walk.lastHolds = true;
      break;
    }
    for (int i = 0, j = p.vertexCount - 1; i < p.vertexCount; j = i++) {
      const float* vj = &p.verts[j * 3];
      const float* vi = &p.verts[i * 3];
      int across = 0;
      for (const NavSurface::Neighbour* n = surface.acrossBegin(p, j); n != surface.acrossEnd(p, j); ++n) {
        if (!passes(filter, n->flags)) continue;
        if (++across > kMostAcross) break;
        const int k = reach(*n);
        if (k < 0 || reached[k].closed) continue;
        float along;
        if (distanceToSegmentSquared2D(middle, vj, vi, along) > reachSquared) continue;
        if (end - next < kMostWaiting) {
          reached[k].from = current;
          reached[k].closed = true;
          waiting[end++] = k;
        }
      }
      if (across == 0) {  // a wall
        float along;
        const float d = distanceToSegmentSquared2D(to, vj, vi, along);
        if (d < nearestWall) {
          dtVlerp(walk.end, vj, vi, along);
          nearestWall = d;
          ends = current;
        }
      }
    }
  }
  if (ends < 0) return walk;

  // Back from where it ends to the first polygon; the corridor takes the first 16 of the way.
  int way[kMostReached];
  int length = 0;
  for (int k = ends; k >= 0; k = reached[k].from) way[length++] = k;
  walk.count = std::min(length, CorridorMover::kMostWalkedOver);
  for (int k = 0; k < walk.count; ++k) walk.walkedOver[k] = reached[way[length - 1 - k]].ref;
  walk.last = reached[way[length - walk.count]].polygon;
  walk.lastHolds = walk.lastHolds && length == walk.count;
  return walk;
}

// The furthest polygon of the corridor the walk passed (its index in `path`; -1 for none) and
// where in the walk it was passed. The walk starts on the corridor's first polygon, so it
// passed that one at least, unless it found no way at all.
int furthestPassed(const dtPolyRef* path, int count, const Walk& walk, int& passedAt) {
  if (walk.count == 1) {  // mostly, the walk stayed on the first polygon
    passedAt = 0;
    int i = count - 1;
    while (i > 0 && path[i] != walk.walkedOver[0]) --i;
    return path[i] == walk.walkedOver[0] ? i : -1;
  }
  for (int i = count - 1; i >= 0; --i)
    for (int j = 0; j < walk.count; ++j)
      if (path[i] == walk.walkedOver[j]) {
        passedAt = j;
        return i;
      }
  return -1;
}

// Detour's getPolyHeight once the point is known to lie over the polygon: the first detail
// triangle under it gives the height; a point on no triangle (on an edge between two, by a
// rounding) is left to Detour, which takes the nearest detail edge.
float heightAt(const NavSurface& surface, const Polygon& p, const float* point, dtNavMeshQuery& query) {
  const NavSurface::Triangle* triangles = surface.triangles(p);
  float height = 0;
  for (uint32_t j = 0; j < p.triangleCount; ++j)
    if (heightOver(triangles[j], point, height)) return height;
  query.getPolyHeight(p.ref, point, &height);
  return height;
}

}  // namespace

CorridorMover::CorridorMover(const NavSurface& surface, int capacity)
    : surface_(surface), capacity_(capacity), merged_(static_cast<size_t>(capacity)) {}

bool CorridorMover::move(dtPathCorridor& corridor, const float* to, dtNavMeshQuery& query,
                         const dtQueryFilter& filter) {
  if (surface_.hasOffMeshConnections()) return corridor.movePosition(to, &query, &filter);
  const int count = corridor.getPathCount();
  if (count == 0) return false;
  const float* position = corridor.getPos();
  const Polygon* first = surface_.find(corridor.getFirstPoly());
  if (!first || !dtVisfinite(position) || !dtVisfinite(to)) return false;
  Walk walk = walkAlongSurface(surface_, *first, position, to, filter);

  // The corridor's front becomes the way walked, back from where it ends to the furthest
  // polygon of the corridor it passed (the first, at least, unless it found no way at all).
  // dtPathCorridor lets a path be replaced but not shortened or lengthened in place: the
  // position and a path of the same count are written where the corridor keeps them.
  auto* path = const_cast<dtPolyRef*>(corridor.getPath());
  int furthestWalked = 0;
  const int furthest = furthestPassed(path, count, walk, furthestWalked);
  const Polygon* standsOn = first;
  if (furthest >= 0) {
    const int walked = walk.count - furthestWalked;
    const int after = furthest + 1;
    const int kept = std::min(count - after, capacity_ - walked);
    const int merged = walked + kept;
    if (merged != count && merged >= capacity_) return corridor.movePosition(to, &query, &filter);
    dtPolyRef* out = merged == count ? path : merged_.data();
    if (out != path || after != walked)
      std::memmove(out + walked, path + after, sizeof(dtPolyRef) * static_cast<size_t>(kept));
    for (int i = 0; i < walked; ++i) out[i] = walk.walkedOver[walk.count - 1 - i];
    if (out != path) corridor.setCorridor(corridor.getTarget(), out, merged);
    standsOn = &surface_.polygon(walk.last);
  }

  // On the mesh's height where it ends, when that lies over the corridor's first polygon; else
  // at the height it had.
  float height = position[1];
  if (walk.lastHolds || inside(walk.end, *standsOn)) height = heightAt(surface_, *standsOn, walk.end, query);
  walk.end[1] = height;
  dtVcopy(const_cast<float*>(position), walk.end);
  return true;
}

}  // namespace engine
