// The crowd's members and the order of its update.
#include "platform/navigation/crowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/crowd_scratch.h"
#include "platform/navigation/nav_mesh.h"

namespace engine {
namespace {

constexpr int kMostCorridorPolygons = 256;
static_assert(kMostCorridorPolygons >= CorridorMover::kMostWalkedOver, "a move's way fits in a corridor");
constexpr int kLongSearchNodes = 4096;
constexpr size_t kCollisionPasses = 4;
// From the horde (bench/horde_dtcrowd.cpp): a step costs about 0.2-2 us an agent, a push 0.05;
// shared out below this count, a step or a push pass costs more than on one thread.
constexpr size_t kFewestShared = 256;  // agents in a step worth sharing out
constexpr size_t kAgentsATask = 16;    // small shares: threads that wake late still find some
constexpr size_t kPushesATask = 64;    // pushes are cheap: larger shares
constexpr size_t kMostAgents = 65535;  // the neighbour cells number agents in 16 bits

}  // namespace

dtObstacleAvoidanceParams mediumAvoidance() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

Crowd::Crowd(const NavMesh& mesh, const dtObstacleAvoidanceParams& avoidance, float neighbourCell)
    : mesh_(mesh),
      avoidance_(avoidance),
      longSearches_(std::make_unique<dtPathQueue>()),
      joined_(kMostCorridorPolygons),
      cells_(neighbourCell),
      scratch_([this] { return std::make_unique<Scratch>(mesh_, kMostCorridorPolygons, avoidance_); }) {
  longSearches_->init(kMostCorridorPolygons, kLongSearchNodes, &mesh.detour());
}

Crowd::~Crowd() = default;

Crowd::Scratch& Crowd::scratch() { return *scratch_.local(); }

int Crowd::add(const NavPoint& at, const dtCrowdAgentParams& params) {
  size_t index = 0;
  while (index < agents_.size() && agents_[index]) ++index;
  if (index == kMostAgents) return -1;
  if (index == agents_.size()) agents_.emplace_back();
  auto made = std::make_unique<dtCrowdAgent>();
  dtCrowdAgent& a = *made;
  a.corridor.init(kMostCorridorPolygons);
  a.corridor.reset(at.polygon, &at.position.x);
  dtVcopy(a.npos, &at.position.x);
  a.params = params;
  a.state = DT_CROWDAGENT_STATE_WALKING;
  a.targetState = DT_CROWDAGENT_TARGET_NONE;
  a.active = true;
  agents_[index] = std::move(made);
  return static_cast<int>(index);
}

void Crowd::remove(int index) {
  agents_[static_cast<size_t>(index)].reset();
  while (!agents_.empty() && !agents_.back()) agents_.pop_back();
}

void Crowd::requestMoveTarget(int index, const NavPoint& target) {
  dtCrowdAgent& a = agent(index);
  a.targetRef = target.polygon;
  dtVcopy(a.targetPos, &target.position.x);
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = false;
  a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

void Crowd::resetMoveTarget(int index) {
  dtCrowdAgent& a = agent(index);
  a.targetRef = 0;
  dtVset(a.targetPos, 0, 0, 0);
  dtVset(a.dvel, 0, 0, 0);
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = false;
  a.targetState = DT_CROWDAGENT_TARGET_NONE;
}

template <class F>
void Crowd::eachWalking(size_t fewest, size_t grain, F&& fn) {
  forEachShareInParallel(walking_.size(), grainFor(walking_.size(), fewest, grain), [&](size_t begin, size_t end) {
    Scratch& mine = scratch();
    for (size_t i = begin; i < end; ++i) fn(agent(walking_[i]), walking_[i], mine);
  });
}

void Crowd::update(float dt, const std::function<void(int)>& stepped) {
  // The paths: each walking agent checks its corridor and, given a new target, searches the
  // first stretch to it; the searches that need longer go on, a few at a time, in the queue.
  // Where it then stands is where the others see it in the motion.
  seen_.resize(agents_.size());
  roll_.resize(agents_.size());
  forEachInParallel(agents_.size(), grainFor(agents_.size(), kFewestShared, kAgentsATask), [&](size_t i) {
    dtCrowdAgent* a = agents_[i].get();
    if (a) {
      checkPath(*a, dt);
      if (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING) searchNearby(*a, scratch());
      if (a->targetState != DT_CROWDAGENT_TARGET_NONE) a->topologyOptTime += dt;  // the tidying's clock
      beSeen(*a, static_cast<int>(i));
    }
    answerTheRoll(a, static_cast<int>(i));
  });
  callTheRoll();
  queueLongSearches();
  takeFinishedSearches();
  tidyLongestWaiting();

  // The motion: what each agent sees, where it wants to go, what it may do and doing it, then
  // overlaps undone in a few passes, and the step taken along the mesh.
  sortIntoCells();
  standing_[0].resize(agents_.size());
  standing_[1].resize(agents_.size());
  velocity_.resize(agents_.size());
  going_.resize(agents_.size());
  eachWalking(kFewestShared, kAgentsATask, [&](dtCrowdAgent& a, int index, Scratch& mine) {
    lookAround(a, index, mine);
    steer(a);
    beSeenGoing(a, index);
  });
  eachWalking(kFewestShared, kAgentsATask, [&](dtCrowdAgent& a, int index, Scratch& mine) {
    avoid(a, mine);
    speedUp(a, index, dt);
  });
  for (size_t pass = 0; pass + 1 < kCollisionPasses; ++pass) {
    const std::vector<Spot>& from = standing_[pass % 2];
    std::vector<Spot>& to = standing_[(pass + 1) % 2];
    eachWalking(kFewestShared, kPushesATask,
                [&](dtCrowdAgent& a, int index, Scratch&) { pushApart(a, index, from, to[index].pos); });
  }
  eachWalking(kFewestShared, kAgentsATask, [&](dtCrowdAgent& a, int index, Scratch& mine) {
    pushApart(a, index, standing_[(kCollisionPasses - 1) % 2], a.npos);
    dtVcopy(a.vel, &velocity_[static_cast<size_t>(index)].x);
    slideAlongMesh(a, mine);
    stepped(index);
  });
}

}  // namespace engine
