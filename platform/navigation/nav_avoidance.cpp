// Each step is Detour's, with its arithmetic in its order, so the velocity chosen is the same
// to the bit. What it does differently only saves work:
// - what depends on an obstacle and the agent alone (the way to a neighbour and the side to pass
//   it on, the squared clearance, a wall's direction) is worked out once an agent, not once a
//   candidate, and the walls the agent touches are kept apart from the others;
// - the angles of the pattern and its rings' radii are worked out once, and the pattern's rings
//   are turned two at a time, each way round each ring in its own lane;
// - the candidates are scored four at a time, each lane doing what Detour does for one.
//   Detour stops scoring a candidate as soon as the impact found so far shows it cannot beat the
//   best; here the four are scored whole and its test is made afterwards, in the candidates'
//   order, with the same threshold: a candidate is stopped early exactly when its nearest impact
//   is sooner than the threshold, whichever obstacle it comes from;
// - four that Detour would all stop before their first obstacle (their straying alone leaves
//   too little of the best so far) are not scored at all: with the best as it is before them
//   each is stopped, so none of them changes it, so each is stopped in its turn too. That test
//   is made without Detour's division: the rests it stops at are all those below one float,
//   found once.
#include "platform/navigation/nav_avoidance.h"

#include <DetourCommon.h>
#include <xmmintrin.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;  // Detour's
constexpr float kStill = 0.0001f;   // a relative velocity slower than this (squared) never meets
constexpr float kParallel = 1e-6f;  // a ray this near parallel to a wall never crosses it
constexpr float kTouching = 0.01f;  // a wall this near the agent is touched
constexpr int kLaneCount = 4;

// One value in every lane (the bits of it: a sum with zero would lose the sign of a zero).
Lanes splat(float v) { return Lanes{v, v, v, v}; }

Lanes load(const float* from) {
  Lanes l;
  std::memcpy(&l, from, sizeof l);
  return l;
}

Lanes squareRoot(Lanes x) { return _mm_sqrt_ps(x); }

// The low two lanes to `low`, the high two to `high`.
void putHalves(Lanes v, float* low, float* high) {
  _mm_storel_pi(reinterpret_cast<__m64*>(low), v);
  _mm_storeh_pi(reinterpret_cast<__m64*>(high), v);
}

// A mask's lanes as the low four bits, and whether it has none.
int bits(LaneMask m) { return _mm_movemask_ps((Lanes)m); }
bool none(LaneMask m) { return bits(m) == 0; }

// dtMin and dtClamp to 0..1 lane by lane. SSE's minimum is `a < b ? a : b` to the letter (b
// when either is NaN or both are zeros), its maximum `a > b ? a : b`, so a NaN goes the way
// Detour's comparisons send it.
Lanes smaller(Lanes a, Lanes b) { return _mm_min_ps(a, b); }
Lanes clampToUnit(Lanes v) { return _mm_max_ps(Lanes{}, _mm_min_ps(splat(1), v)); }

// `hit` in the lanes where it `counts` and comes sooner than `impact`, else `impact`: a lane
// that does not count is made all ones, a NaN, which the minimum passes over.
Lanes sooner(Lanes impact, Lanes hit, LaneMask counts) { return _mm_min_ps((Lanes)((LaneMask)hit | ~counts), impact); }

// dtVdist2D from each candidate to one velocity.
Lanes distance(Lanes x, Lanes z, Lanes toX, Lanes toZ) {
  const Lanes dx = toX - x;
  const Lanes dz = toZ - z;
  return squareRoot(dx * dx + dz * dz);
}

// Detour's early stop: the time of impact below which a candidate that strays so far cannot beat
// the best so far, `least`, and whether that is so even with nothing in its way.
float impactThreshold(const dtObstacleAvoidanceParams& params, float desired, float current, float least) {
  return (params.weightToi / (least - desired - current) - 0.1f) * params.horizTime;
}
bool stopsAtOnce(const dtObstacleAvoidanceParams& params, float threshold) {
  return threshold - params.horizTime > -FLT_EPSILON;
}

// The least of what is left of the best so far once a candidate's straying is taken off at which
// Detour does not stop the candidate at once. For rests above zero the threshold only falls as
// the rest grows, each step of it rounding the same way, so the rests it stops at are all those
// below one float, found by halving the positive floats' bit patterns. 0, which stops nothing,
// for weights where that is not so.
float leastRestNotStopped(const dtObstacleAvoidanceParams& params) {
  auto stopped = [&](uint32_t bits) {
    float rest;
    std::memcpy(&rest, &bits, sizeof rest);
    return stopsAtOnce(params, (params.weightToi / rest - 0.1f) * params.horizTime);
  };
  uint32_t stoppedBits = 1, notStoppedBits = 0x7f800000;  // the least positive float, and infinity
  if (!(params.weightToi > 0 && params.horizTime > 0) || !stopped(stoppedBits) || stopped(notStoppedBits)) return 0;
  while (notStoppedBits - stoppedBits > 1) {
    const uint32_t middle = stoppedBits + (notStoppedBits - stoppedBits) / 2;
    (stopped(middle) ? stoppedBits : notStoppedBits) = middle;
  }
  float rest;
  std::memcpy(&rest, &notStoppedBits, sizeof rest);
  return rest;
}

// The four Detour would stop before their obstacles, given their rests (what is left of the best
// so far once their straying is taken off) and the least rest at which it does not.
LaneMask stoppedAtOnce(Lanes rest, Lanes leastRestNotStopped) { return (rest > 0.0f) & (rest < leastRestNotStopped); }

}  // namespace

// Four candidates' scores: what strays from the wanted velocities, the side, the nearest impact
// (the horizon when none comes sooner) and the whole penalty, were none to stop early.
struct AvoidanceSampler::Scores {
  Lanes desired;  // straying from the desired velocity
  Lanes current;  // straying from the current velocity
  Lanes side;     // passing neighbours on the wrong side
  Lanes impact;   // the time to the nearest impact
  Lanes impactPenalty;
  Lanes penalty;
};

AvoidanceSampler::AvoidanceSampler(const dtObstacleAvoidanceParams& params)
    : params_(params),
      leastRestNotStopped_(leastRestNotStopped(params)),
      divisions_(dtClamp(static_cast<int>(params.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS)),
      rings_(dtClamp(static_cast<int>(params.adaptiveRings), 1, DT_MAX_PATTERN_RINGS)),
      offsetCount_(1 + rings_ * divisions_) {
  for (int first = 0; first < kMostOffsets; first += kLaneCount)
    inPattern_[first / kLaneCount] = LaneMask{0, 1, 2, 3} + first < offsetCount_;
  for (int ring = 0; ring < rings_; ring += 2) {
    const float outer = static_cast<float>(rings_ - ring) / static_cast<float>(rings_);
    const float inner = static_cast<float>(rings_ - ring - 1) / static_cast<float>(rings_);
    ringReach_[ring / 2] = Lanes{outer, outer, inner, inner};
  }
  const float angle = (1.0f / static_cast<float>(divisions_)) * kPi * 2;
  const float sine = sinf(angle);
  turnCos_ = splat(cosf(angle));
  turnSin_ = Lanes{sine, -sine, sine, -sine};
  turnSinNegated_ = Lanes{-sine, sine, -sine, sine};
  halfDivisionCos_ = cosf(angle * 0.5f);
  halfDivisionSin_ = sinf(angle * 0.5f);
}

void AvoidanceSampler::startAt(const float* pos, float radius, const float* dvel) {
  dtVcopy(pos_, pos);
  radius_ = radius;
  dtVcopy(dvel_, dvel);
  circleCount_ = touchedWallCount_ = farWallCount_ = 0;
}

void AvoidanceSampler::addCircle(const float* pos, float radius, const float* vel, const float* dvel) {
  if (circleCount_ >= kMostCircles) return;
  Circle& c = circles_[circleCount_++];
  // The side: across the way to it, toward where the two are pulled apart (the difference of
  // what they want), or the other way round when they barely are.
  float toward[3], pulled[3];
  dtVsub(toward, pos, pos_);
  dtVnormalize(toward);
  dtVsub(pulled, dvel, dvel_);
  const float origin[3] = {0, 0, 0};
  const bool otherWay = dtTriArea2D(origin, toward, pulled) < 0.01f;
  c.sideX = splat(toward[0]);
  c.sideZ = splat(toward[2]);
  c.passX = splat(otherWay ? -toward[2] : toward[2]);
  c.passZ = splat(otherWay ? toward[0] : -toward[0]);
  // The sweep's terms that do not depend on the velocity.
  float apart[3];
  dtVsub(apart, pos, pos_);
  const float both = radius_ + radius;
  c.apartX = splat(apart[0]);
  c.apartZ = splat(apart[2]);
  c.clearance = splat(dtVdot2D(apart, apart) - both * both);
  c.velocityX = splat(vel[0]);
  c.velocityZ = splat(vel[2]);
}

void AvoidanceSampler::addSegment(const float* p, const float* q) {
  if (touchedWallCount_ + farWallCount_ >= kMostWalls) return;
  float along[3], from[3], t;
  dtVsub(along, q, p);
  if (dtDistancePtSegSqr2D(pos_, p, q, t) < dtSqr(kTouching)) {
    touchedWalls_[touchedWallCount_++] = {splat(-along[2]), splat(along[0])};
    return;
  }
  dtVsub(from, pos_, p);
  farWalls_[farWallCount_++] = {splat(along[0]), splat(along[2]), splat(from[0]), splat(from[2]),
                                splat(dtVperp2D(along, from))};
}

void AvoidanceSampler::pattern(Offsets& out) const {
  // The middle, then for each ring (the outermost first) a sample ahead and the others round the
  // ring both ways from it; every other ring is turned by half a division.
  float aheadX = dvel_[0], aheadZ = dvel_[2];
  const float length = sqrtf(aheadX * aheadX + aheadZ * aheadZ);
  if (length != 0) {
    const float inverse = 1.0f / length;
    aheadX *= inverse;
    aheadZ *= inverse;
  }
  const float turnedX = aheadX * halfDivisionCos_ - aheadZ * halfDivisionSin_;
  const float turnedZ = aheadX * halfDivisionSin_ + aheadZ * halfDivisionCos_;
  out.x[0] = out.z[0] = 0;
  for (int ring = 0; ring < rings_; ring += 2) {
    // This ring in the low two lanes and the next in the high two, each way round each from its
    // first sample: a ring's samples follow its first in pairs, right and left. After the last of
    // an odd count the high lanes have no reach and write zeros past the end.
    float* outerX = out.x + 1 + ring * divisions_;
    float* outerZ = out.z + 1 + ring * divisions_;
    float* innerX = outerX + divisions_;
    float* innerZ = outerZ + divisions_;
    Lanes x = Lanes{aheadX, aheadX, turnedX, turnedX} * ringReach_[ring / 2];
    Lanes z = Lanes{aheadZ, aheadZ, turnedZ, turnedZ} * ringReach_[ring / 2];
    outerX[0] = x[0];
    outerZ[0] = z[0];
    innerX[0] = x[2];
    innerZ[0] = z[2];
    for (int i = 1; i < divisions_ - 1; i += 2) {
      turn(x, z);
      putHalves(x, outerX + i, innerX + i);
      putHalves(z, outerZ + i, innerZ + i);
    }
    if ((divisions_ & 1) == 0) {  // the one opposite the first, in its own place (Detour writes it one further)
      turn(x, z);
      outerX[divisions_ - 1] = x[1];
      outerZ[divisions_ - 1] = z[1];
      innerX[divisions_ - 1] = x[3];
      innerZ[divisions_ - 1] = z[3];
    }
  }
  for (int n = offsetCount_; n % kLaneCount != 0; ++n) out.x[n] = out.z[n] = 0;
}

void AvoidanceSampler::turn(Lanes& x, Lanes& z) const {
  const Lanes turnedX = x * turnCos_ + z * turnSin_;
  z = x * turnSinNegated_ + z * turnCos_;
  x = turnedX;
}

// Inlined into its one caller, which saves the call and the spills around it every four.
[[gnu::always_inline]] inline void AvoidanceSampler::score(Lanes x, Lanes z, Lanes velX, Lanes velZ, float invHorizTime,
                                                           Scores& scores) const {
  Lanes impact = splat(params_.horizTime);
  Lanes side{};
  // Neighbours, as if each side did half the avoiding (reciprocal velocity obstacles).
  const Lanes doubledX = x * 2 - velX, doubledZ = z * 2 - velZ;
  for (int k = 0; k < circleCount_; ++k) {
    const Circle& c = circles_[k];
    const Lanes relX = doubledX - c.velocityX, relZ = doubledZ - c.velocityZ;
    side +=
        clampToUnit(smaller((c.sideX * relX + c.sideZ * relZ) * 0.5f + 0.5f, (c.passX * relX + c.passZ * relZ) * 2));
    // The circles swept toward each other: when they meet and part.
    const Lanes a = relX * relX + relZ * relZ;
    const Lanes b = relX * c.apartX + relZ * c.apartZ;
    const Lanes d = b * b - a * c.clearance;
    const LaneMask meets = ~(a < kStill) & ~(d < 0.0f);
    const Lanes inverseA = 1.0f / a;
    const Lanes root = squareRoot(d);
    Lanes enter = (b - root) * inverseA;
    const Lanes leave = (b + root) * inverseA;
    enter = (enter < 0.0f) & (leave > 0.0f) ? -enter * 0.5f : enter;  // overlapping: avoid it more
    impact = sooner(impact, enter, meets & (enter >= 0.0f));
  }
  // Walls count for twice the time to them: facing one is avoided less.
  for (int k = 0; k < touchedWallCount_; ++k) {
    const TouchedWall& w = touchedWalls_[k];
    impact = sooner(impact, Lanes{}, ~(w.normalX * x + w.normalZ * z < 0.0f));
  }
  for (int k = 0; k < farWallCount_; ++k) {
    const FarWall& w = farWalls_[k];
    Lanes across = z * w.alongX - x * w.alongZ;
    const LaneMask crosses = ~((across > -kParallel) & (across < kParallel));
    across = 1.0f / across;
    const Lanes t = w.crossing * across;
    const Lanes s = (z * w.fromX - x * w.fromZ) * across;
    const LaneMask within = ~((t < 0.0f) | (t > 1.0f) | (s < 0.0f) | (s > 1.0f));
    impact = sooner(impact, t * 2.0f, crosses & within);
  }
  if (circleCount_ > 0) side /= static_cast<float>(circleCount_);  // so that the side does not outweigh the rest
  scores.side = params_.weightSide * side;
  scores.impact = impact;
  scores.impactPenalty = params_.weightToi * (1.0f / (0.1f + impact * invHorizTime));
  scores.penalty = scores.desired + scores.current + scores.side + scores.impactPenalty;
}

void AvoidanceSampler::choose(float vmax, const float* vel, float* nvel, std::vector<Scored>* scored) const {
  const float invHorizTime = 1.0f / params_.horizTime;
  const float invVmax = vmax > 0 ? 1.0f / vmax : FLT_MAX;

  Offsets offsets;
  pattern(offsets);

  // What the candidates are measured against, in all four lanes, held where nothing written on
  // the way (the candidates recorded) can change them.
  const Lanes desiredX = splat(dvel_[0]), desiredZ = splat(dvel_[2]);
  const Lanes velX = splat(vel[0]), velZ = splat(vel[2]);
  const Lanes weightDesired = splat(params_.weightDesVel), weightCurrent = splat(params_.weightCurVel);
  const Lanes leastRestNotStopped = splat(leastRestNotStopped_);

  // Rounds around the best so far, each half the size of the one before.
  float reach = vmax * (1.0f - params_.velBias);
  float bestX = dvel_[0] * params_.velBias, bestZ = dvel_[2] * params_.velBias;
  for (int round = 0; round < params_.adaptiveDepth; ++round) {
    // The candidates four at a time, in the pattern's order, those faster than the agent may go
    // not tried; four that Detour would all stop before their obstacles are not scored.
    const float fastest = dtSqr(vmax + 0.001f);
    float least = FLT_MAX;
    float roundX = 0, roundZ = 0;
    for (int block = 0; block * kLaneCount < offsetCount_; ++block) {
      const Lanes x = bestX + load(offsets.x + block * kLaneCount) * reach;
      const Lanes z = bestZ + load(offsets.z + block * kLaneCount) * reach;
      const LaneMask tried = inPattern_[block] & ~(x * x + z * z > fastest);
      Scores scores;
      scores.desired = weightDesired * (distance(x, z, desiredX, desiredZ) * invVmax);
      scores.current = weightCurrent * (distance(x, z, velX, velZ) * invVmax);
      if (none(tried & ~stoppedAtOnce(least - scores.desired - scores.current, leastRestNotStopped))) continue;
      score(x, z, velX, velZ, invHorizTime, scores);

      // The best in order, after Detour's early stop: a candidate that hits something sooner
      // than it may to beat the best so far is no better. One no better anyway needs no test.
      for (unsigned open = bits(scored ? tried : tried & (scores.penalty < least)); open != 0; open &= open - 1) {
        const int lane = std::countr_zero(open);
        if (!(scores.penalty[lane] < least) && !scored) continue;
        const float threshold = impactThreshold(params_, scores.desired[lane], scores.current[lane], least);
        if (stopsAtOnce(params_, threshold) || scores.impact[lane] < threshold) continue;
        if (scored)
          scored->push_back({x[lane], z[lane], scores.penalty[lane], scores.desired[lane], scores.current[lane],
                             scores.side[lane], scores.impactPenalty[lane]});
        if (scores.penalty[lane] < least) {  // NaN never is
          least = scores.penalty[lane];
          roundX = x[lane];
          roundZ = z[lane];
        }
      }
    }
    bestX = roundX;
    bestZ = roundZ;
    reach *= 0.5f;
  }
  dtVset(nvel, bestX, 0, bestZ);
}

}  // namespace engine
