// The crowd's paths: checking corridors, the short search a new target gets at once, the long
// searches shared out over updates, and tidying corridors now and then.
#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "platform/navigation/crowd.h"
#include "platform/navigation/crowd_scratch.h"

namespace engine {
namespace {

constexpr int kCheckedAhead = 10;         // a corridor shorter than this may end short of the target
constexpr float kRefreshWait = 1;         // seconds before a short corridor is searched anew
constexpr int kShortSearchSteps = 20;     // search steps a new target gets at once
constexpr int kMostShortPath = 32;        // polygons the short search may give
constexpr int kLongSearchesAnUpdate = 8;  // searches that join the long queue each update
constexpr int kLongSearchSteps = 100;     // steps of the long queue each update
constexpr float kTidyWait = 0.5f;         // seconds between tidyings of an agent's corridor

void searchAgain(dtCrowdAgent& a) {
  a.targetPathqRef = DT_PATHQ_INVALID;
  a.targetReplan = true;
  a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

// The corridor walked so far, but for its last polygon where the search began, goes in front
// of the search's path; steps out and straight back (A B A) shrink to where they began. The
// result goes into `path`, which has room for `room` polygons; its length is returned.
int joinWalkedCorridor(const dtPathCorridor& walked, dtPolyRef* path, int count, int room) {
  const int kept = walked.getPathCount() - 1;
  count = std::min(count, room - kept);
  std::move_backward(path, path + count, path + kept + count);
  std::copy(walked.getPath(), walked.getPath() + kept, path);
  int length = 0;
  for (int i = 0; i < kept + count; ++i) {
    if (length >= 2 && path[length - 2] == path[i])
      --length;
    else
      path[length++] = path[i];
  }
  return length;
}

}  // namespace

void Crowd::checkPath(dtCrowdAgent& a, float dt) {
  a.targetReplanTime += dt;
  if (a.targetState == DT_CROWDAGENT_TARGET_NONE) return;
  // The mesh never changes once built, so the polygons of a corridor and of a target stay
  // (Detour's crowd checks them at every update, for tiles that come and go). A corridor ending
  // short of the target is searched anew once in a while.
  if (a.targetState == DT_CROWDAGENT_TARGET_VALID && a.targetReplanTime > kRefreshWait &&
      a.corridor.getPathCount() < kCheckedAhead && a.corridor.getLastPoly() != a.targetRef)
    searchAgain(a);
}

void Crowd::searchNearby(dtCrowdAgent& a, Scratch& scratch) {
  dtNavMeshQuery& query = *scratch.query;
  const dtPolyRef* walked = a.corridor.getPath();
  dtPolyRef found[kMostShortPath];
  int count = 0;
  query.initSlicedFindPath(walked[0], a.targetRef, a.npos, a.targetPos, &mesh_.filter());
  query.updateSlicedFindPath(kShortSearchSteps, nullptr);
  // Searching anew for the same target keeps what it can of the corridor it has.
  const dtStatus status = a.targetReplan ? query.finalizeSlicedFindPathPartial(walked, a.corridor.getPathCount(), found,
                                                                               &count, kMostShortPath)
                                         : query.finalizeSlicedFindPath(found, &count, kMostShortPath);
  float end[3];
  if (dtStatusFailed(status))
    count = 0;
  else if (count > 0 && found[count - 1] == a.targetRef)
    dtVcopy(end, a.targetPos);
  else if (count > 0 && dtStatusFailed(query.closestPointOnPoly(found[count - 1], a.targetPos, end, nullptr)))
    count = 0;
  if (count == 0) {  // nothing found: it waits where it stands for the long search
    dtVcopy(end, a.npos);
    found[0] = walked[0];
    count = 1;
  }
  a.corridor.setCorridor(end, found, count);
  a.boundary.reset();
  a.partial = false;
  if (found[count - 1] == a.targetRef) {
    a.targetState = DT_CROWDAGENT_TARGET_VALID;
    a.targetReplanTime = 0;
  } else {
    a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
  }
}

void Crowd::answerTheRoll(const dtCrowdAgent* a, int index) {
  RollEntry& e = roll_[static_cast<size_t>(index)];
  e.present = a != nullptr;
  if (!a) return;
  e.targetState = a->targetState;
  e.topologyOptTime = a->topologyOptTime;
}

void Crowd::callTheRoll() {
  walking_.clear();
  waiting_.clear();
  searched_.clear();
  untidiest_ = nullptr;
  const RollEntry* untidiest = nullptr;
  for (size_t i = 0; i < roll_.size(); ++i) {
    const RollEntry& e = roll_[i];
    if (!e.present) continue;
    const int index = static_cast<int>(i);
    if (e.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) searched_.push_back(index);
    walking_.push_back(index);
    if (e.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE) waiting_.push_back(index);
    if (e.targetState != DT_CROWDAGENT_TARGET_NONE && e.topologyOptTime >= kTidyWait &&
        (!untidiest || e.topologyOptTime > untidiest->topologyOptTime)) {
      untidiest = &e;
      untidiest_ = agents_[i].get();
    }
  }
}

void Crowd::queueLongSearches() {
  // The agents that have waited longest go first, in the order they joined on a tie.
  std::stable_sort(waiting_.begin(), waiting_.end(),
                   [&](int x, int y) { return agent(x).targetReplanTime > agent(y).targetReplanTime; });
  waiting_.resize(std::min<size_t>(waiting_.size(), kLongSearchesAnUpdate));
  for (const int index : waiting_) {
    dtCrowdAgent& a = agent(index);
    a.targetPathqRef = longSearches_->request(a.corridor.getLastPoly(), a.targetRef, a.corridor.getTarget(),
                                              a.targetPos, &mesh_.filter());
    if (a.targetPathqRef == DT_PATHQ_INVALID) continue;
    a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    searched_.push_back(index);
  }
  longSearches_->update(kLongSearchSteps);
}

void Crowd::takeFinishedSearches() {
  // Each search's result is the agent's own: the order they are taken in changes nothing.
  for (const int index : searched_) {
    dtCrowdAgent& a = agent(index);
    dtStatus status = longSearches_->getRequestStatus(a.targetPathqRef);
    if (dtStatusFailed(status)) {  // tried again from the start while the target is there
      a.targetPathqRef = DT_PATHQ_INVALID;
      a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
      a.targetReplanTime = 0;
      continue;
    }
    if (!dtStatusSucceed(status)) continue;
    int count = 0;
    status = longSearches_->getPathResult(a.targetPathqRef, joined_.data(), &count, static_cast<int>(joined_.size()));
    a.partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The search began where the corridor ended; the agent walked on meanwhile.
    bool valid = !dtStatusFailed(status) && count > 0 && a.corridor.getLastPoly() == joined_[0];
    float end[3];
    dtVcopy(end, a.targetPos);
    if (valid) {
      count = joinWalkedCorridor(a.corridor, joined_.data(), count, static_cast<int>(joined_.size()));
      if (joined_[static_cast<size_t>(count) - 1] != a.targetRef)  // ends short: as near as it gets
        valid = dtStatusSucceed(
            scratch().query->closestPointOnPoly(joined_[static_cast<size_t>(count) - 1], a.targetPos, end, nullptr));
    }
    if (valid) {
      a.corridor.setCorridor(end, joined_.data(), count);
      a.boundary.reset();
      a.targetState = DT_CROWDAGENT_TARGET_VALID;
    } else {
      a.targetState = DT_CROWDAGENT_TARGET_FAILED;
    }
    a.targetReplanTime = 0;
  }
}

void Crowd::tidyLongestWaiting() {
  if (!untidiest_) return;
  untidiest_->corridor.optimizePathTopology(scratch().query.get(), &mesh_.filter());
  untidiest_->topologyOptTime = 0;
}

}  // namespace engine
