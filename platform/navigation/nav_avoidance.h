#pragma once
// The velocity an agent takes among its neighbours and the walls it faces: Detour's adaptive
// sampling. Candidates lie in rings around the desired velocity, on a pattern turned to face it;
// each is scored by how far it strays from the desired and the current velocity, by which side
// it passes its neighbours on and by how soon it would hit one of them or a wall; the best is
// sampled again in finer rings. It chooses exactly what Detour's
// dtObstacleAvoidanceQuery::sampleVelocityAdaptive chooses, to the bit, for the same
// obstacles in the same order, but works out each obstacle's own terms once an agent, scores
// four candidates at a time and leaves unscored those Detour would stop before their obstacles.
#include <DetourObstacleAvoidance.h>

#include <vector>

#include "platform/core/lanes.h"

namespace engine {

class AvoidanceSampler {
 public:
  static constexpr int kMostCircles = 6;  // neighbours beyond these are left out, as Detour leaves them
  static constexpr int kMostWalls = 8;    // as a local boundary holds; walls beyond are left out, as Detour leaves them

  explicit AvoidanceSampler(const dtObstacleAvoidanceParams& params);

  // Starts over for an agent at `pos` of `radius` that wants to go at `dvel` (the obstacles
  // are seen from it, so they come after).
  void startAt(const float* pos, float radius, const float* dvel);
  // A neighbour at `pos` of `radius`, going at `vel` and wanting `dvel`.
  void addCircle(const float* pos, float radius, const float* vel, const float* dvel);
  // A wall from `p` to `q`.
  void addSegment(const float* p, const float* q);
  // A candidate scored to the end (not stopped early for being unable to beat the best so far),
  // with the parts of its penalty: what Detour's debug data records of it.
  struct Scored {
    float x, z;
    float penalty, desired, current, side, impact;
  };
  // Writes the velocity chosen, at most `vmax` fast, for the agent going at `vel` now; the
  // candidates scored to the end go to `scored` in order, when given.
  void choose(float vmax, const float* vel, float* nvel, std::vector<Scored>* scored = nullptr) const;

 private:
  // A neighbour's terms as the agent sees it, each held in all four lanes (four candidates are
  // scored at once, one a lane).
  struct Circle {
    Lanes sideX, sideZ;          // toward it, normalised
    Lanes passX, passZ;          // across that, on the side it is better passed on
    Lanes apartX, apartZ;        // from the agent to it
    Lanes clearance;             // squared distance apart less the squared sum of the radii
    Lanes velocityX, velocityZ;  // how it goes
  };
  // A wall the agent stands against: any velocity not turned away from it hits it at once.
  struct TouchedWall {
    Lanes normalX, normalZ;  // across the wall
  };
  // A wall farther off, hit by a velocity whose ray crosses it.
  struct FarWall {
    Lanes alongX, alongZ;  // from its start to its end
    Lanes fromX, fromZ;    // from its start to the agent
    Lanes crossing;        // where along the ray from the agent a crossing lies, times the ray's perp with it
  };

  struct Scores;

  // Detour's pattern of candidates, turned to face the desired velocity: offsets from the
  // middle, to be scaled by a round's reach, and zeros past the end up to a whole four. Rings are
  // made in pairs, so there is room for one more when their count is odd.
  static constexpr int kMostOffsets = (DT_MAX_PATTERN_DIVS * ((DT_MAX_PATTERN_RINGS + 1) / 2 * 2) + 1 + 3) / 4 * 4;
  struct Offsets {
    float x[kMostOffsets];
    float z[kMostOffsets];
  };
  void pattern(Offsets& out) const;
  // Turns the samples of two rings by a division, each way round each ring in its own lane.
  void turn(Lanes& x, Lanes& z) const;
  // Scores four candidates whose straying is already in `scores`, for the agent going at `vel`.
  void score(Lanes x, Lanes z, Lanes velX, Lanes velZ, float invHorizTime, Scores& scores) const;

  dtObstacleAvoidanceParams params_;
  // Detour stops a candidate at once when its rest (the best so far less its straying) is above
  // zero and below this.
  float leastRestNotStopped_;
  int divisions_, rings_;  // of the pattern, clamped as Detour clamps them
  int offsetCount_;        // the pattern's candidates: the middle and each ring's divisions
  // Which lanes of each four of the pattern hold a candidate rather than the zeros after it.
  LaneMask inPattern_[kMostOffsets / 4];
  // Two rings' radii, each in two lanes (the ring's right side and its left): the outer, the inner.
  Lanes ringReach_[(DT_MAX_PATTERN_RINGS + 1) / 2];
  // The cosine and sine of a division, the sine negated in the lanes that go left round a ring,
  // and that negated again: a turn is Detour's a*b+c*d with its minus folded into the sine.
  Lanes turnCos_, turnSin_, turnSinNegated_;
  float halfDivisionCos_, halfDivisionSin_;  // of half a division, by which every other ring is turned
  float pos_[3];
  float radius_;
  float dvel_[3];
  Circle circles_[kMostCircles];
  int circleCount_ = 0;
  TouchedWall touchedWalls_[kMostWalls];
  int touchedWallCount_ = 0;
  FarWall farWalls_[kMostWalls];
  int farWallCount_ = 0;
};

}  // namespace engine
