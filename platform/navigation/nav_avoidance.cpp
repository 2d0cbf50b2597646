// Each step is Detour's, with its arithmetic in its order, so the velocity chosen is the same
// to the bit. What it does differently only saves work:
// - what depends on an obstacle and the agent alone (the way to a neighbour and the side to pass
//   it on, the squared clearance, a wall's direction) is worked out once an agent, not once a
//   candidate, and the walls the agent touches are kept apart from the others;
// - the angles of the pattern are worked out once;
// - the candidates of a ring are scored four at a time, each lane doing what Detour does for one
//   candidate. Detour stops scoring a candidate once its time of impact shows it cannot beat
//   the best so far; here every lane is scored whole and that test is made afterwards, in the
//   candidates' order, with the same threshold: a candidate stopped early is one whose nearest
//   impact is sooner than the threshold, whichever obstacle it comes from.
#include "platform/navigation/nav_avoidance.h"

#include <DetourCommon.h>
#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;              // Detour's
constexpr float kStill = 0.0001f;               // a relative velocity slower than this (squared) never meets
constexpr float kParallel = 1e-6f;              // a ray this near parallel to a wall never crosses it
constexpr float kTouching = 0.01f;              // a wall this near the agent is touched
constexpr int kMostPattern = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;
constexpr int kLaneCount = 4;
constexpr int kMostCandidates = (kMostPattern + kLaneCount - 1) / kLaneCount * kLaneCount;

// The masks four floats' comparisons give.
using Lanes = engine::AvoidanceSampler::Lanes;
using Mask = int __attribute__((vector_size(16)));

// One value in every lane (the bits of it: a sum with zero would lose the sign of a zero).
Lanes splat(float v) { return Lanes{v, v, v, v}; }

Lanes load(const float* from) {
  Lanes l;
  std::memcpy(&l, from, sizeof l);
  return l;
}

void store(float* to, Lanes l) { std::memcpy(to, &l, sizeof l); }

Lanes squareRoot(Lanes x) { return _mm_sqrt_ps(x); }

// dtMin and dtClamp to 0..1 lane by lane. SSE's minimum is `a < b ? a : b` to the letter (b
// when either is NaN or both are zeros), its maximum `a > b ? a : b`, so a NaN goes the way
// Detour's comparisons send it.
Lanes smaller(Lanes a, Lanes b) { return _mm_min_ps(a, b); }
Lanes clampToUnit(Lanes v) { return _mm_max_ps(Lanes{}, _mm_min_ps(splat(1), v)); }

// `hit` in the lanes where it `counts` and comes sooner than `impact`, else `impact`: a lane
// that does not count is made all ones, a NaN, which the minimum passes over.
Lanes sooner(Lanes impact, Lanes hit, Mask counts) { return _mm_min_ps((Lanes)((Mask)hit | ~counts), impact); }

// dtVdist2D from each candidate to one velocity.
Lanes distance(Lanes x, Lanes z, const float* to) {
  const Lanes dx = to[0] - x;
  const Lanes dz = to[2] - z;
  return squareRoot(dx * dx + dz * dz);
}

// The candidates of one round: Detour's pattern around the best of the round before.
struct Candidates {
  float x[kMostCandidates];
  float z[kMostCandidates];
  bool tried[kMostCandidates];  // false for those faster than the agent may go
  int count = 0;
};

// A candidate's scores: what strays from the wanted velocities, the nearest impact (the
// horizon when none comes sooner) and the whole penalty, were none to stop it early.
struct Scores {
  float desired[kMostCandidates];  // straying from the desired velocity
  float current[kMostCandidates];  // straying from the current velocity
  float side[kMostCandidates];     // passing neighbours on the wrong side
  float impact[kMostCandidates];   // the time to the nearest impact
  float impactPenalty[kMostCandidates];
  float penalty[kMostCandidates];
};

}  // namespace

AvoidanceSampler::AvoidanceSampler(const dtObstacleAvoidanceParams& params) : params_(params) {
  const int divisions = dtClamp(static_cast<int>(params.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
  const float angle = (1.0f / static_cast<float>(divisions)) * kPi * 2;
  divisionCos_ = cosf(angle);
  divisionSin_ = sinf(angle);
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

void AvoidanceSampler::choose(float vmax, const float* vel, float* nvel, std::vector<Scored>* scored) const {
  const float invHorizTime = 1.0f / params_.horizTime;
  const float invVmax = vmax > 0 ? 1.0f / vmax : FLT_MAX;

  // The pattern, turned to face the desired velocity: the middle, then for each ring (the
  // outermost first) a sample ahead, and the others round the ring both ways from it. Every
  // other ring is turned by half a division.
  float pattern[kMostPattern * 2];
  int patternCount = 0;
  const int divisions = dtClamp(static_cast<int>(params_.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
  const int rings = dtClamp(static_cast<int>(params_.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  float ahead[6];
  dtVcopy(ahead, dvel_);
  const float length = sqrtf(ahead[0] * ahead[0] + ahead[2] * ahead[2]);
  if (length != 0) {
    const float inverse = 1.0f / length;
    ahead[0] *= inverse;
    ahead[2] *= inverse;
  }
  ahead[3] = ahead[0] * halfDivisionCos_ - ahead[2] * halfDivisionSin_;
  ahead[5] = ahead[0] * halfDivisionSin_ + ahead[2] * halfDivisionCos_;
  const float ca = divisionCos_, sa = divisionSin_;
  pattern[patternCount * 2 + 0] = 0;
  pattern[patternCount * 2 + 1] = 0;
  ++patternCount;
  for (int j = 0; j < rings; ++j) {
    const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
    pattern[patternCount * 2 + 0] = ahead[(j % 2) * 3] * r;
    pattern[patternCount * 2 + 1] = ahead[(j % 2) * 3 + 2] * r;
    const float* right = pattern + patternCount * 2;
    const float* left = right;
    ++patternCount;
    for (int i = 1; i < divisions - 1; i += 2) {
      pattern[patternCount * 2 + 0] = right[0] * ca + right[1] * sa;
      pattern[patternCount * 2 + 1] = -right[0] * sa + right[1] * ca;
      pattern[patternCount * 2 + 2] = left[0] * ca - left[1] * sa;
      pattern[patternCount * 2 + 3] = left[0] * sa + left[1] * ca;
      right = pattern + patternCount * 2;
      left = right + 2;
      patternCount += 2;
    }
    if ((divisions & 1) == 0) {
      pattern[patternCount * 2 + 2] = left[0] * ca - left[1] * sa;
      pattern[patternCount * 2 + 3] = left[0] * sa + left[1] * ca;
      ++patternCount;
    }
  }

  // Rounds around the best so far, each half the size of the one before.
  float reach = vmax * (1.0f - params_.velBias);
  float bestX = dvel_[0] * params_.velBias, bestZ = dvel_[2] * params_.velBias;
  for (int round = 0; round < params_.adaptiveDepth; ++round) {
    Candidates candidates;
    const float fastest = dtSqr(vmax + 0.001f);
    for (int i = 0; i < patternCount; ++i) {
      const float x = bestX + pattern[i * 2 + 0] * reach;
      const float z = bestZ + pattern[i * 2 + 1] * reach;
      candidates.x[i] = x;
      candidates.z[i] = z;
      candidates.tried[i] = !(dtSqr(x) + dtSqr(z) > fastest);
    }
    candidates.count = patternCount;
    for (int i = patternCount; i % kLaneCount != 0; ++i) {
      candidates.x[i] = candidates.z[i] = 0;
      candidates.tried[i] = false;
    }

    Scores scores;
    for (int i = 0; i < candidates.count; i += kLaneCount) {
      const Lanes x = load(candidates.x + i), z = load(candidates.z + i);
      const Lanes desired = params_.weightDesVel * (distance(x, z, dvel_) * invVmax);
      const Lanes current = params_.weightCurVel * (distance(x, z, vel) * invVmax);
      Lanes impact = splat(params_.horizTime);
      Lanes side{};
      // Neighbours, as the mean of both going half the way (reciprocal velocity obstacles).
      const Lanes doubledX = x * 2 - vel[0], doubledZ = z * 2 - vel[2];
      for (int k = 0; k < circleCount_; ++k) {
        const Circle& c = circles_[k];
        const Lanes relX = doubledX - c.velocityX, relZ = doubledZ - c.velocityZ;
        side += clampToUnit(
            smaller((c.sideX * relX + c.sideZ * relZ) * 0.5f + 0.5f, (c.passX * relX + c.passZ * relZ) * 2));
        const Lanes a = relX * relX + relZ * relZ;
        const Lanes b = relX * c.apartX + relZ * c.apartZ;
        const Lanes d = b * b - a * c.clearance;
        const Mask meets = ~(a < kStill) & ~(d < 0.0f);
        const Lanes inverseA = 1.0f / a;
        const Lanes root = squareRoot(d);
        Lanes enter = (b - root) * inverseA;
        const Lanes leave = (b + root) * inverseA;
        enter = (enter < 0.0f) & (leave > 0.0f) ? -enter * 0.5f : enter;  // overlapping: avoid it more
        impact = sooner(impact, enter, meets & (enter >= 0.0f));
      }
      // Walls count for half the time to them: facing one is avoided less.
      for (int k = 0; k < touchedWallCount_; ++k) {
        const TouchedWall& w = touchedWalls_[k];
        const Mask into = ~(w.normalX * x + w.normalZ * z < 0.0f);
        impact = sooner(impact, Lanes{}, into);
      }
      for (int k = 0; k < farWallCount_; ++k) {
        const FarWall& w = farWalls_[k];
        Lanes across = z * w.alongX - x * w.alongZ;
        const Mask crosses = ~((across > -kParallel) & (across < kParallel));
        across = 1.0f / across;
        const Lanes t = w.crossing * across;
        const Lanes s = (z * w.fromX - x * w.fromZ) * across;
        const Lanes hit = t * 2.0f;
        const Mask within = ~((t < 0.0f) | (t > 1.0f) | (s < 0.0f) | (s > 1.0f));
        impact = sooner(impact, hit, crosses & within);
      }
      if (circleCount_ > 0) side /= static_cast<float>(circleCount_);
      const Lanes sidePenalty = params_.weightSide * side;
      const Lanes impactPenalty = params_.weightToi * (1.0f / (0.1f + impact * invHorizTime));
      store(scores.desired + i, desired);
      store(scores.current + i, current);
      store(scores.side + i, sidePenalty);
      store(scores.impact + i, impact);
      store(scores.impactPenalty + i, impactPenalty);
      store(scores.penalty + i, desired + current + sidePenalty + impactPenalty);
    }

    // The best in order, after Detour's early stop: a candidate that hits something sooner than
    // it may to beat the best so far is no better. A candidate no better anyway needs no test.
    float least = FLT_MAX;
    float roundX = 0, roundZ = 0;
    for (int i = 0; i < candidates.count; ++i) {
      if (!candidates.tried[i] || (!(scores.penalty[i] < least) && !scored)) continue;
      const float rest = least - scores.desired[i] - scores.current[i];
      const float threshold = (params_.weightToi / rest - 0.1f) * params_.horizTime;
      if (threshold - params_.horizTime > -FLT_EPSILON || scores.impact[i] < threshold) continue;
      if (scored)
        scored->push_back({candidates.x[i], candidates.z[i], scores.penalty[i], scores.desired[i], scores.current[i],
                           scores.side[i], scores.impactPenalty[i]});
      if (scores.penalty[i] < least) {  // NaN never is
        least = scores.penalty[i];
        roundX = candidates.x[i];
        roundZ = candidates.z[i];
      }
    }
    bestX = roundX;
    bestZ = roundZ;
    reach *= 0.5f;
  }
  dtVset(nvel, bestX, 0, bestZ);
}

}  // namespace engine
