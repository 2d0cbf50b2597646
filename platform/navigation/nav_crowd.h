#pragma once
// The scene's navigation: the mesh and the crowd its agents walk in. The mesh is built
// once, from the static geometry, at the first navigation update or request after the scene
// has loaded (so every collider and terrain of the file is awake by then). Each frame, at
// frame step 7 between animation and sound, the crowd takes up where the agents' objects are,
// applies their settings and new destinations, steps by the frame's dt and moves the objects.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/scene.h"
#include "platform/navigation/nav_mesh.h"

struct dtCrowdAgent;

namespace engine {

class CharacterController;
class Crowd;
class NavAgent;

class NavCrowd : public SceneSystem {
 public:
  explicit NavCrowd(Scene& scene);
  ~NavCrowd() override;

  int order() const override { return 1; }
  void frameStep(float dt) override;

  // The mesh, built now if it is not yet; null when the scene has no walkable static geometry.
  const NavMesh* mesh();

 private:
  friend class NavAgent;

  void join(NavAgent& agent);
  void leave(NavAgent& agent);
  bool setDestination(NavAgent& agent, Vec3 target);
  void resetPath(NavAgent& agent);
  bool warp(NavAgent& agent, Vec3 position);
  float remainingDistance(const NavAgent& agent);
  // Along the corners the crowd keeps ahead of the agent; `whole` when they reach the end.
  static float cornerDistance(const dtCrowdAgent& agent, bool& whole);

  bool prepare();
  void makeCrowd();
  // Into the crowd at the mesh point under its object; false while there is none.
  bool place(NavAgent& agent);
  void drop(NavAgent& agent);
  void takeUpAgents();
  // Where its object is; false when the agent must stand anew there.
  bool follow(NavAgent& agent, const CharacterController* controller);
  void applySettings(NavAgent& agent);
  void moveAlone(int crowdIndex, float dt);
  void moveTheOthers(float dt);
  void moveObject(NavAgent& agent, CharacterController* controller, float dt);
  void readState(NavAgent& agent);
  bool halted(const NavAgent& agent);

  Vec3 standingReach() const;
  Vec3 destinationReach() const;
  // The mesh point nearest a destination; false when there is none within reach.
  bool nearestDestination(Vec3 target, NavPoint& at);

  Scene& scene_;
  bool built_ = false;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<Ref<NavAgent>> agents_;  // in the order they joined
  // This update's snapshot of agents_, with the controller each had when it began. Destruction
  // waits for the end of the frame, so both stay whole through the update; one disabled
  // meanwhile has left the crowd (crowdIndex_ < 0).
  struct Passing {
    NavAgent* agent = nullptr;  // null where the agent was gone at the start
    CharacterController* controller = nullptr;
    bool standsAnew = false;  // joins the crowd, or is placed in it again
    bool alone = false;       // moved on any core: see moveAlone
  };
  std::vector<Passing> pass_;
  std::vector<size_t> passOf_;  // the pass_ entry of each crowd index in this update
  // The last destination looked up on the mesh, and what was found. A horde asks for one
  // destination, its target, many times a frame, and the mesh never changes once built.
  struct DestinationLookup {
    Vec3 target{0, 0, 0};
    Vec3 reach{0, 0, 0};
    bool found = false;
    NavPoint at;
  };
  std::optional<DestinationLookup> lastDestination_;
};

}  // namespace engine
