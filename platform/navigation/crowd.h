#pragma once
// The agents walking on one navigation mesh, stepped together on Detour's pieces: each agent
// follows a corridor of polygons to its target, steers for the next corners of it, avoids the
// agents and walls near it, keeps out of its neighbours and slides along the mesh.
//
// An update is a row of steps, each over every agent. A step writes only the agent it is at
// and reads the others as the step before left them, so each runs on all cores and the crowd
// moves exactly as it would in one thread. What a step would write that the others still read
// (where an agent stands and how fast it goes, while the others avoid it and are pushed off it)
// goes aside first and is taken up by the last step. The long path searches (a few an update,
// at most 100 search steps), the tidying of one corridor an update and sorting agents into
// cells run on the calling thread. Agents are steered to targets only (Detour's velocity
// requests are not offered), so an agent either has a target or has none.
#include <DetourCrowd.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/parallel.h"
#include "platform/navigation/neighbour_cells.h"

class dtNavMeshQuery;

namespace engine {

class NavMesh;
struct NavPoint;

// Detour's "medium" avoidance, 22 velocity samples an agent rather than 75: a horde avoids
// itself at a third of the cost. The weights are those Detour's crowd starts with.
dtObstacleAvoidanceParams mediumAvoidance();

class Crowd {
 public:
  // `neighbourCell`: the side of the cells agents are sorted into to find their neighbours,
  // about as wide as the widest neighbour reach.
  Crowd(const NavMesh& mesh, const dtObstacleAvoidanceParams& avoidance, float neighbourCell);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // A new agent standing at a point of the mesh; its index holds until it is removed (and is
  // then given to the next agent added).
  int add(const NavPoint& at, const dtCrowdAgentParams& params);
  void remove(int index);
  size_t slots() const { return agents_.size(); }  // every agent's index is below it
  dtCrowdAgent& agent(int index) { return *agents_[static_cast<size_t>(index)]; }
  const dtCrowdAgent& agent(int index) const { return *agents_[static_cast<size_t>(index)]; }

  // A path to the target is searched in the next update (the agent waits for it there).
  void requestMoveTarget(int index, const NavPoint& target);
  void resetMoveTarget(int index);

  // Steps every agent by dt; `stepped(index)` is called for each walking agent once its step
  // is done, on the thread that took it (so it may touch only what belongs to that agent).
  void update(float dt, const std::function<void(int)>& stepped);

  // Moves the agent along the mesh toward `to`, as far as the mesh lets it; its corridor
  // follows. Agents may be moved so on several threads at once, each by one.
  void walkAlongMesh(int index, const float* to);

 private:
  struct Scratch;

  // Where an agent stands and its size, as its neighbours read it: at the start of the motion
  // (seen_), and between the passes that push agents apart (standing_, each pass reading one
  // copy and writing the other).
  struct Spot {
    float pos[3];
    float radius;
    float height;
  };
  // How an agent goes and wants to go, as its neighbours avoid it (going_).
  struct Going {
    float vel[3];
    float dvel[3];
  };

  // the paths (crowd_paths.cpp)
  void checkPath(dtCrowdAgent& a, float dt);
  void searchNearby(dtCrowdAgent& a, Scratch& scratch);
  void callTheRoll();
  void queueLongSearches();
  void takeFinishedSearches();
  void tidyLongestWaiting();

  // the motion (crowd_motion.cpp)
  void beSeen(const dtCrowdAgent& a, int index);
  void answerTheRoll(const dtCrowdAgent* a, int index);
  void sortIntoCells();
  void lookAround(dtCrowdAgent& a, int index, Scratch& scratch);
  void steer(dtCrowdAgent& a);
  void beSeenGoing(const dtCrowdAgent& a, int index);
  void avoid(dtCrowdAgent& a, Scratch& scratch);
  void speedUp(const dtCrowdAgent& a, int index, float dt);
  void pushApart(dtCrowdAgent& a, int index, const std::vector<Spot>& from, float* to);
  void slideAlongMesh(dtCrowdAgent& a, Scratch& scratch);

  // Runs fn(agent, index, scratch) for every agent walking in this update, on all cores once
  // there are `fewest` of them, in shares of `grain`; `scratch` is the thread's own.
  template <class F>
  void eachWalking(size_t fewest, size_t grain, F&& fn);
  Scratch& scratch();

  const NavMesh& mesh_;
  dtObstacleAvoidanceParams avoidance_;
  std::vector<std::unique_ptr<dtCrowdAgent>> agents_;  // null where one was removed
  std::vector<int> walking_;                           // this update's walking agents, in order
  std::vector<int> waiting_;                           // walking agents waiting for the long searches' queue
  std::vector<int> searched_;                          // agents whose long search is in the queue
  dtCrowdAgent* untidiest_ = nullptr;                  // the walking agent whose corridor waited longest
  std::unique_ptr<dtPathQueue> longSearches_;
  std::vector<dtPolyRef> joined_;  // a finished long search joined to the corridor it extends
  NeighbourCells cells_;           // the walking agents, as each update's motion begins
  // What the roll call reads of each agent, written beside the others by the step that last
  // touched it: the roll reads one small entry an agent rather than the agent itself.
  struct RollEntry {
    bool present = false;  // an agent holds the index
    unsigned char targetState = DT_CROWDAGENT_TARGET_NONE;
    float topologyOptTime = 0;
  };
  std::vector<RollEntry> roll_;                // indexed as agents_
  std::vector<Spot> seen_;                     // indexed as agents_
  std::vector<Going> going_;                   // indexed as agents_, written once each agent has steered
  std::array<std::vector<Spot>, 2> standing_;  // indexed as agents_
  std::vector<Vec3> velocity_;                 // this update's velocity of each walking agent, until taken up
  PerThread<std::unique_ptr<Scratch>> scratch_;
};

}  // namespace engine
