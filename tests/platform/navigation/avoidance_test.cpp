// The crowd's avoidance sampler against Detour's own dtObstacleAvoidanceQuery, side by side on
// the same neighbours and walls: the velocity chosen must be the same to the bit, and so must
// every candidate scored and each part of its penalty (Detour's debug data records them), so
// that a step done differently shows even where it does not change the choice.
#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/navigation/crowd.h"
#include "platform/navigation/nav_avoidance.h"

namespace navtest {
namespace {

using engine::AvoidanceSampler;
using engine::Random;

struct Circle {
  float pos[3], radius, vel[3], dvel[3];
};
struct Wall {
  float p[3], q[3];
};

// One agent among its obstacles.
struct AgentAmong {
  float pos[3] = {0, 0, 0};
  float radius = 0.4f;
  float vmax = 3;
  float vel[3] = {0, 0, 0};
  float dvel[3] = {0, 0, 0};
  std::vector<Circle> circles;
  std::vector<Wall> walls;
};

std::string describe(const AgentAmong& s) {
  return "pos " + std::to_string(s.pos[0]) + ", " + std::to_string(s.pos[2]) + ", vmax " + std::to_string(s.vmax) +
         ", vel " + std::to_string(s.vel[0]) + ", " + std::to_string(s.vel[2]) + ", dvel " + std::to_string(s.dvel[0]) +
         ", " + std::to_string(s.dvel[2]) + ", " + std::to_string(s.circles.size()) + " circles, " +
         std::to_string(s.walls.size()) + " walls";
}

struct FreeQuery {
  void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};
struct FreeDebugData {
  void operator()(dtObstacleAvoidanceDebugData* d) const { dtFreeObstacleAvoidanceDebugData(d); }
};

constexpr int kMostSamples = 1024;

// The same bits; or both not a number (a neighbour on the agent's very spot has no side), as
// such a penalty never wins and the sign a NaN comes out with is the compiler's choice.
bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Detour's record of a candidate and ours, the same to the bit.
bool sameScore(const dtObstacleAvoidanceDebugData& d, int i, const AvoidanceSampler::Scored& s) {
  const float* v = d.getSampleVelocity(i);
  return sameFloat(v[0], s.x) && sameFloat(v[2], s.z) && sameFloat(d.getSamplePenalty(i), s.penalty) &&
         sameFloat(d.getSampleDesiredVelocityPenalty(i), s.desired) &&
         sameFloat(d.getSampleCurrentVelocityPenalty(i), s.current) &&
         sameFloat(d.getSamplePreferredSidePenalty(i), s.side) &&
         sameFloat(d.getSampleCollisionTimePenalty(i), s.impact);
}

// Both choose for the same setup; the floats they write must be the same bytes.
class Side {
 public:
  explicit Side(const dtObstacleAvoidanceParams& params) : params_(params), ours_(params) {
    detours_->init(AvoidanceSampler::kMostCircles, AvoidanceSampler::kMostWalls);
    debug_->init(kMostSamples);
  }

  void expectSame(const AgentAmong& s) {
    detours_->reset();
    ours_.startAt(s.pos, s.radius, s.dvel);
    for (const Circle& c : s.circles) {
      detours_->addCircle(c.pos, c.radius, c.vel, c.dvel);
      ours_.addCircle(c.pos, c.radius, c.vel, c.dvel);
    }
    for (const Wall& w : s.walls) {
      detours_->addSegment(w.p, w.q);
      ours_.addSegment(w.p, w.q);
    }
    float detours[3], ours[3];
    std::memset(ours, 0x5a, sizeof ours);
    detours_->sampleVelocityAdaptive(s.pos, s.radius, s.vmax, s.vel, s.dvel, detours, &params_, debug_.get());
    scored_.clear();
    ours_.choose(s.vmax, s.vel, ours, &scored_);
    ASSERT_EQ(std::memcmp(ours, detours, sizeof ours), 0)
        << describe(s) << ": ours " << ours[0] << ", " << ours[1] << ", " << ours[2] << ", Detour's " << detours[0]
        << ", " << detours[1] << ", " << detours[2];
    ASSERT_EQ(static_cast<int>(scored_.size()), debug_->getSampleCount()) << describe(s);
    for (size_t i = 0; i < scored_.size(); ++i)
      ASSERT_TRUE(sameScore(*debug_, static_cast<int>(i), scored_[i]))
          << describe(s) << ": candidate " << i << " penalty " << scored_[i].penalty << ", Detour's "
          << debug_->getSamplePenalty(static_cast<int>(i));
    differentFromWanted_ += detours[0] != s.dvel[0] || detours[2] != s.dvel[2] ? 1 : 0;
  }

  int differentFromWanted() const { return differentFromWanted_; }

 private:
  dtObstacleAvoidanceParams params_;
  AvoidanceSampler ours_;
  std::unique_ptr<dtObstacleAvoidanceQuery, FreeQuery> detours_{dtAllocObstacleAvoidanceQuery()};
  std::unique_ptr<dtObstacleAvoidanceDebugData, FreeDebugData> debug_{dtAllocObstacleAvoidanceDebugData()};
  std::vector<AvoidanceSampler::Scored> scored_;
  int differentFromWanted_ = 0;
};

// Detour's own presets, from a few samples to many; the crowd uses the medium one.
dtObstacleAvoidanceParams preset(unsigned char divs, unsigned char rings, unsigned char depth) {
  dtObstacleAvoidanceParams p = engine::mediumAvoidance();
  p.adaptiveDivs = divs;
  p.adaptiveRings = rings;
  p.adaptiveDepth = depth;
  return p;
}

// Medium, with impacts weighing so little that few candidates are stopped early.
dtObstacleAvoidanceParams lightImpacts() {
  dtObstacleAvoidanceParams p = engine::mediumAvoidance();
  p.weightToi = 0.1f;
  return p;
}

struct Preset {
  const char* name;
  dtObstacleAvoidanceParams params;
};
void PrintTo(const Preset& p, std::ostream* out) { *out << p.name; }

const Preset kPresets[] = {
    {"medium", engine::mediumAvoidance()},
    {"low", preset(5, 2, 1)},
    {"good", preset(7, 2, 3)},
    {"high", preset(7, 3, 3)},
    {"four rings", preset(5, 4, 2)},          // the most Detour makes, turned two at a time
    {"one division", preset(1, 2, 2)},        // a ring of its first sample alone
    {"three rings of 31", preset(31, 3, 1)},  // the last ring with no other beside it, at nearly the most samples
    {"one ring of three", preset(3, 1, 2)},
    {"light impacts", lightImpacts()},
};

// A velocity of up to `most`, and sometimes none at all.
void randomVelocity(Random& random, float most, float* v) {
  dtVset(v, 0, 0, 0);
  if (random.wholeNumber(5) == 1) return;
  v[0] = random.range(-most, most);
  v[2] = random.range(-most, most);
}

// Neighbours at, within or beyond touching, going toward the agent or away from it, and walls
// ahead of it, behind it, through it and within a centimetre of it.
AgentAmong randomSetup(Random& random) {
  AgentAmong s;
  dtVset(s.pos, random.range(-50.0f, 50.0f), random.range(-0.2f, 0.2f), random.range(-50.0f, 50.0f));
  s.radius = random.range(0.3f, 0.6f);
  s.vmax = random.wholeNumber(8) == 1 ? 0 : random.range(0.5f, 4.0f);
  randomVelocity(random, s.vmax, s.vel);
  randomVelocity(random, s.vmax, s.dvel);
  const int circles = random.wholeNumber(7) - 1;
  for (int i = 0; i < circles; ++i) {
    Circle c;
    c.radius = random.range(0.3f, 0.6f);
    const float both = s.radius + c.radius;
    const int kind = random.wholeNumber(4);
    const float apart = kind == 1 ? both : kind == 2 ? random.range(0.0f, both) : random.range(both, 6.0f);
    float way[3] = {random.range(-1.0f, 1.0f), 0, random.range(-1.0f, 1.0f)};
    if (dtVlen(way) < 0.01f) way[0] = 1;
    dtVnormalize(way);
    dtVmad(c.pos, s.pos, way, apart);
    c.pos[1] += random.range(-0.3f, 0.3f);
    randomVelocity(random, 3, c.vel);
    if (random.wholeNumber(3) == 1)
      dtVscale(c.vel, way, random.wholeNumber(2) == 1 ? -2.0f : 2.0f);  // straight at it or away
    randomVelocity(random, 3, c.dvel);
    s.circles.push_back(c);
  }
  const int walls = random.wholeNumber(9) - 1;
  for (int i = 0; i < walls; ++i) {
    Wall w;
    const float distance = random.wholeNumber(4) == 1 ? random.range(0.0f, 0.012f) : random.range(-4.0f, 4.0f);
    const float angle = random.range(0.0f, 6.2831853f);
    const float normal[3] = {std::cos(angle), 0, std::sin(angle)};
    const float along[3] = {-normal[2], 0, normal[0]};
    float middle[3];
    dtVmad(middle, s.pos, normal, distance);
    dtVmad(w.p, middle, along, -random.range(0.0f, 5.0f));
    dtVmad(w.q, middle, along, random.range(0.0f, 5.0f));
    s.walls.push_back(w);
  }
  return s;
}

class AvoidanceAgainstDetour : public ::testing::TestWithParam<Preset> {};

TEST_P(AvoidanceAgainstDetour, RandomNeighboursAndWallsGiveDetoursVelocity) {
  Side side(GetParam().params);
  Random random(11);
  constexpr int kSetups = 20000;
  for (int i = 0; i < kSetups; ++i) {
    side.expectSame(randomSetup(random));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(side.differentFromWanted(), kSetups / 4);  // the obstacles mostly make it turn aside
}

// Made by hand: samples that tie, obstacles met head on, a neighbour on the agent's spot.
TEST_P(AvoidanceAgainstDetour, CraftedSetupsGiveDetoursVelocity) {
  Side side(GetParam().params);
  std::vector<AgentAmong> setups;
  AgentAmong still;  // nothing around, nothing wanted
  setups.push_back(still);
  AgentAmong free = still;  // nothing around
  dtVset(free.dvel, 2, 0, 1);
  dtVset(free.vel, 1, 0, 0);
  setups.push_back(free);
  AgentAmong stopped = free;  // may not move
  stopped.vmax = 0;
  setups.push_back(stopped);
  AgentAmong headOn = free;  // one neighbour straight ahead, coming at it
  headOn.circles.push_back({{2, 0, 1}, 0.4f, {-2, 0, -1}, {-2, 0, -1}});
  setups.push_back(headOn);
  AgentAmong onTop = free;  // one neighbour on the very spot, and one on the same spot below it
  onTop.circles.push_back({{0, 0, 0}, 0.4f, {0, 0, 0}, {0, 0, 0}});
  onTop.circles.push_back({{0, -0.5f, 0}, 0.4f, {1, 0, 0}, {0, 0, 1}});
  setups.push_back(onTop);
  AgentAmong touching = free;  // a neighbour just touching it, still, across its way
  touching.circles.push_back({{0.8f, 0, 0}, 0.4f, {0, 0, 0}, {0, 0, 0}});
  setups.push_back(touching);
  AgentAmong cornered = free;  // against two walls at a corner, facing it
  cornered.walls.push_back({{-1, 0, 0.005f}, {1, 0, 0.005f}});
  cornered.walls.push_back({{0.005f, 0, -1}, {0.005f, 0, 1}});
  setups.push_back(cornered);
  AgentAmong alongWall = free;  // a wall parallel to the way wanted, and one ending where it stands
  alongWall.walls.push_back({{-5, 0, 0.5f}, {5, 0, 3}});
  alongWall.walls.push_back({{0, 0, 0}, {0, 0, 3}});
  setups.push_back(alongWall);
  AgentAmong crowd = free;  // six around it and the walls of a corridor
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 1.0471976f;
    crowd.circles.push_back({{std::cos(angle), 0, std::sin(angle)}, 0.45f, {-std::sin(angle), 0, 0}, {1, 0, 1}});
  }
  for (int i = 0; i < 8; ++i) {
    const float z = i % 2 == 0 ? 1.2f : -1.2f;
    const float x = static_cast<float>(i / 2) * 2 - 4;
    crowd.walls.push_back({{x, 0, z}, {x + 2, 0, z}});
  }
  setups.push_back(crowd);
  for (const AgentAmong& s : setups) {
    side.expectSame(s);
    if (HasFatalFailure()) return;
  }
}

// More neighbours and walls than either holds: the same ones are left out.
TEST_P(AvoidanceAgainstDetour, ObstaclesBeyondTheMostAreLeftOut) {
  Side side(GetParam().params);
  Random random(5);
  for (int i = 0; i < 200; ++i) {
    AgentAmong s = randomSetup(random);
    while (s.circles.size() < 9) {
      const float z = 0.2f * static_cast<float>(s.circles.size());
      s.circles.push_back({{s.pos[0] + 1, s.pos[1], s.pos[2] + z}, 0.4f, {}, {}});
    }
    while (s.walls.size() < 12) {
      const float x = 0.5f + 0.3f * static_cast<float>(s.walls.size());
      s.walls.push_back({{s.pos[0] + x, 0, s.pos[2] - 3}, {s.pos[0] + x, 0, s.pos[2] + 3}});
    }
    side.expectSame(s);
    if (HasFatalFailure()) return;
  }
}

// Detour loses the last sample of a ring of an even count (it writes it one place further on and
// scores what the place held before); ours closes each ring, the outer and the inner alike. The
// weight of impacts is made so small that no candidate is stopped early, so every one is scored.
TEST(AvoidanceSampler, EvenDivisionsMakeWholeRings) {
  dtObstacleAvoidanceParams params = preset(6, 2, 1);
  params.weightToi = 0.001f;
  AvoidanceSampler sampler(params);
  const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0};
  sampler.startAt(pos, 0.4f, dvel);
  std::vector<AvoidanceSampler::Scored> scored;
  float nvel[3];
  sampler.choose(3, vel, nvel, &scored);
  ASSERT_EQ(scored.size(), 13u);  // the middle and six round it on each ring
  const float middle = dvel[0] * params.velBias, reach = 3 * (1 - params.velBias);
  for (int ring = 0; ring < 2; ++ring) {
    const float radius = reach * static_cast<float>(2 - ring) / 2;
    for (int i = 1; i <= 6; ++i) {
      const AvoidanceSampler::Scored& s = scored[static_cast<size_t>(ring * 6 + i)];
      EXPECT_NEAR(std::hypot(s.x - middle, s.z), radius, 1e-5f) << "ring " << ring << ", candidate " << i;
    }
    const AvoidanceSampler::Scored& first = scored[static_cast<size_t>(ring * 6 + 1)];
    const AvoidanceSampler::Scored& last = scored[static_cast<size_t>(ring * 6 + 6)];  // opposite the first
    EXPECT_NEAR(last.x - middle, middle - first.x, 1e-5f) << "ring " << ring;
    EXPECT_NEAR(last.z, -first.z, 1e-5f) << "ring " << ring;
  }
  EXPECT_NEAR(scored[6].x, middle - reach, 1e-5f);  // the outer ring's first lies ahead
}

INSTANTIATE_TEST_SUITE_P(Presets, AvoidanceAgainstDetour, ::testing::ValuesIn(kPresets), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

}  // namespace
}  // namespace navtest
