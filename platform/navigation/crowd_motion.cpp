// The crowd's motion: what each agent sees around it, the velocity it wants, the one it may
// take among its neighbours and the walls, and keeping agents out of each other and on the mesh.
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/navigation/crowd.h"
#include "platform/navigation/crowd_scratch.h"
#include "platform/navigation/nav_corners.h"

namespace engine {
namespace {

constexpr int kMostNearby = 32;           // agents read from the cells around an agent
constexpr float kWallsRenewed = 0.25f;    // of the neighbour reach walked before walls are found anew
constexpr float kOverlapResolved = 0.7f;  // of an overlap undone in each of the collision passes

void flatFrom(float* out, const float* to, const float* from) {
  dtVsub(out, to, from);
  out[1] = 0;
}

// Sorted nearest first, the nearest DT_CROWDAGENT_MAX_NEIGHBOURS kept; `dist` is squared.
void addNeighbour(dtCrowdAgent& a, int index, float distanceSquared) {
  int at = a.nneis;
  while (at > 0 && a.neis[at - 1].dist > distanceSquared) --at;
  if (at >= DT_CROWDAGENT_MAX_NEIGHBOURS) return;
  a.nneis = std::min(a.nneis + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
  std::move_backward(a.neis + at, a.neis + a.nneis - 1, a.neis + a.nneis);
  a.neis[at] = {index, distanceSquared};
}

// Towards the next corner, bending early toward the one after it so turns are rounded.
void turnAnticipatingDirection(const dtCrowdAgent& a, float* direction) {
  dtVset(direction, 0, 0, 0);
  if (a.ncorners == 0) return;
  float toNext[3], toAfter[3];
  flatFrom(toNext, &a.cornerVerts[0], a.npos);
  flatFrom(toAfter, &a.cornerVerts[std::min(1, a.ncorners - 1) * 3], a.npos);
  const float nextDistance = dtVlen(toNext);
  const float afterDistance = dtVlen(toAfter);
  if (afterDistance > 0.001f) dtVscale(toAfter, toAfter, 1 / afterDistance);
  dtVmad(direction, toNext, toAfter, -nextDistance * 0.5f);
  direction[1] = 0;
  if (dtVlen(direction) > 1e-6f) dtVnormalize(direction);
}

// How far the end of the path is, up to `range` (and `range` while the end is not in sight).
float distanceToEnd(const dtCrowdAgent& a, float range) {
  if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return std::min(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), range);
}

}  // namespace

void Crowd::beSeen(const dtCrowdAgent& a, int index) {
  // The others read it many times over in the motion: close together, not in the agent.
  Spot& seen = seen_[static_cast<size_t>(index)];
  dtVcopy(seen.pos, a.npos);
  seen.radius = a.params.radius;
  seen.height = a.params.height;
}

void Crowd::sortIntoCells() {
  cells_.clear(walking_.size());
  for (const int index : walking_) {
    const Spot& a = seen_[static_cast<size_t>(index)];
    const float r = a.radius;
    cells_.add(static_cast<uint16_t>(index), a.pos[0] - r, a.pos[2] - r, a.pos[0] + r, a.pos[2] + r);
  }
  cells_.sort();
}

void Crowd::lookAround(dtCrowdAgent& a, int index, Scratch& scratch) {
  dtNavMeshQuery& query = *scratch.query;
  const dtQueryFilter& filter = mesh_.filter();
  const float reach = a.params.collisionQueryRange;
  // Walls are found anew once it walked far enough from where they were found (a boundary reset
  // is centred nowhere near); the mesh never changes, so they stay valid until then.
  if (dtVdist2DSqr(a.npos, a.boundary.getCenter()) > dtSqr(reach * kWallsRenewed))
    a.boundary.update(a.corridor.getFirstPoly(), a.npos, reach, &query, &filter);

  // The nearest agents within reach whose heights overlap its own.
  uint16_t nearby[kMostNearby];
  const int count = cells_.query(a.npos[0] - reach, a.npos[2] - reach, a.npos[0] + reach, a.npos[2] + reach, nearby,
                                 kMostNearby, scratch.neighbours);
  a.nneis = 0;
  for (int i = 0; i < count; ++i) {
    const int other = nearby[i];
    if (other == index) continue;
    const Spot& o = seen_[static_cast<size_t>(other)];
    float apart[3];
    dtVsub(apart, a.npos, o.pos);
    if (std::abs(apart[1]) >= (a.params.height + o.height) / 2) continue;
    apart[1] = 0;
    const float distanceSquared = dtVlenSqr(apart);
    if (distanceSquared <= dtSqr(reach)) addNeighbour(a, other, distanceSquared);
  }

  if (a.targetState != DT_CROWDAGENT_TARGET_NONE)
    a.ncorners = findCorners(a.corridor, mesh_.portals(), query, filter, scratch.corners, a.cornerVerts, a.cornerFlags,
                             a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS);
}

void Crowd::steer(dtCrowdAgent& a) {
  if (a.targetState == DT_CROWDAGENT_TARGET_NONE) return;
  // Full speed for the corners ahead, slowing within two radii of the end.
  float wanted[3];
  turnAnticipatingDirection(a, wanted);
  const float slowing = a.params.radius * 2;
  a.desiredSpeed = a.params.maxSpeed;
  dtVscale(wanted, wanted, a.desiredSpeed * distanceToEnd(a, slowing) / slowing);

  // Away from neighbours, the more the nearer. Detour's crowd brakes an agent that this takes
  // past its speed to speed squared over that speed, and so does this one.
  const float reach = a.params.collisionQueryRange;
  float away[3] = {0, 0, 0};
  int pushing = 0;
  for (int j = 0; j < a.nneis; ++j) {
    float apart[3];
    flatFrom(apart, a.npos, seen_[static_cast<size_t>(a.neis[j].idx)].pos);
    const float distanceSquared = dtVlenSqr(apart);
    if (distanceSquared < 0.00001f || distanceSquared > dtSqr(reach)) continue;
    const float distance = std::sqrt(distanceSquared);
    const float weight = a.params.separationWeight * (1 - dtSqr(distance / reach));
    dtVmad(away, away, apart, weight / distance);
    ++pushing;
  }
  if (pushing > 0) {
    dtVmad(wanted, wanted, away, 1.0f / static_cast<float>(pushing));
    const float speedSquared = dtVlenSqr(wanted);
    const float most = dtSqr(a.desiredSpeed);
    if (speedSquared > most) dtVscale(wanted, wanted, most / speedSquared);
  }
  dtVcopy(a.dvel, wanted);
}

void Crowd::beSeenGoing(const dtCrowdAgent& a, int index) {
  // Its neighbours avoid it as it goes and wants to go: close together, as its spot is.
  Going& going = going_[static_cast<size_t>(index)];
  dtVcopy(going.vel, a.vel);
  dtVcopy(going.dvel, a.dvel);
}

void Crowd::avoid(dtCrowdAgent& a, Scratch& scratch) {
  AvoidanceSampler& sampler = scratch.avoidance;
  sampler.startAt(a.npos, a.params.radius, a.dvel);
  for (int j = 0; j < a.nneis; ++j) {
    const auto other = static_cast<size_t>(a.neis[j].idx);
    const Spot& at = seen_[other];
    const Going& goes = going_[other];
    sampler.addCircle(at.pos, at.radius, goes.vel, goes.dvel);
  }
  for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {  // the walls it faces
    const float* wall = a.boundary.getSegment(j);
    if (dtTriArea2D(a.npos, wall, wall + 3) >= 0) sampler.addSegment(wall, wall + 3);
  }
  sampler.choose(a.desiredSpeed, a.vel, a.nvel);
}

void Crowd::speedUp(const dtCrowdAgent& a, int index, float dt) {
  // Towards the chosen velocity as fast as the agent may speed up, then on by it: aside, as
  // the others still avoid it where it stood, going as it went.
  const float most = a.params.maxAcceleration * dt;
  float change[3];
  dtVsub(change, a.nvel, a.vel);
  const float size = dtVlen(change);
  if (size > most) dtVscale(change, change, most / size);
  float* velocity = &velocity_[static_cast<size_t>(index)].x;
  dtVadd(velocity, a.vel, change);
  Spot& at = standing_[0][static_cast<size_t>(index)];
  at = seen_[static_cast<size_t>(index)];
  if (dtVlen(velocity) > 0.0001f)
    dtVmad(at.pos, at.pos, velocity, dt);
  else
    dtVset(velocity, 0, 0, 0);
  standing_[1][static_cast<size_t>(index)] = at;
}

void Crowd::pushApart(dtCrowdAgent& a, int index, const std::vector<Spot>& from, float* to) {
  const Spot& self = from[static_cast<size_t>(index)];
  dtVset(a.disp, 0, 0, 0);
  int overlaps = 0;
  for (int j = 0; j < a.nneis; ++j) {
    const int other = a.neis[j].idx;
    const Spot& o = from[static_cast<size_t>(other)];
    float apart[3];
    flatFrom(apart, self.pos, o.pos);
    const float both = self.radius + o.radius;
    const float distanceSquared = dtVlenSqr(apart);
    if (distanceSquared > dtSqr(both)) continue;
    const float distance = std::sqrt(distanceSquared);
    float push;
    if (distance < 0.0001f) {  // one on top of the other: each goes its own way sideways
      const float side = index > other ? 1.0f : -1.0f;
      dtVset(apart, -side * a.dvel[2], 0, side * a.dvel[0]);
      push = 0.01f;
    } else {
      push = (both - distance) * 0.5f * kOverlapResolved / distance;
    }
    dtVmad(a.disp, a.disp, apart, push);
    ++overlaps;
  }
  if (overlaps > 0) dtVscale(a.disp, a.disp, 1.0f / static_cast<float>(overlaps));
  dtVadd(to, self.pos, a.disp);
}

void Crowd::walkAlongMesh(int index, const float* to) {
  dtCrowdAgent& a = agent(index);
  Scratch& s = scratch();
  s.mover.move(a.corridor, to, *s.query, mesh_.filter());
  dtVcopy(a.npos, a.corridor.getPos());
}

void Crowd::slideAlongMesh(dtCrowdAgent& a, Scratch& scratch) {
  scratch.mover.move(a.corridor, a.npos, *scratch.query, mesh_.filter());
  dtVcopy(a.npos, a.corridor.getPos());
  if (a.targetState == DT_CROWDAGENT_TARGET_NONE) {
    a.corridor.reset(a.corridor.getFirstPoly(), a.npos);  // no path: its corridor is where it stands
    a.partial = false;
  }
}

}  // namespace engine
