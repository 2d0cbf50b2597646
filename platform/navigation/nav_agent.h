#pragma once
// A navigation-mesh agent. Its movers give it a destination; the scene's crowd computes the
// path during the next navigation update (until then the path is pending) and moves the
// agent's object along it. Disabling the component takes the agent out of the crowd.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class CharacterController;

class NavAgent final : public Component {
 public:
  // Settings, written by scene data and by movers at any time.
  float speed = 3.5f;          // metres per second
  float angularSpeed = 120;    // degrees per second
  float acceleration = 8;      // metres per second squared
  float stoppingDistance = 0;  // metres short of the destination where it stops
  float radius = 0.5f;         // metres, for the crowd's spacing
  float height = 2;            // metres
  bool isStopped = false;      // halts the agent where it is, keeping its path

  // Asks for a path to the point on the mesh nearest `target`; false when the agent is not on
  // a mesh. The path is pending until the next navigation update.
  bool setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  Vec3 velocity() const { return velocity_; }  // the present velocity
  float remainingDistance() const;
  void resetPath();
  // Moves the agent to `position` on the mesh at once, dropping its path.
  bool warp(Vec3 position);

  // In the scene's crowd while enabled on an active object; back in at its present place, on
  // its way to the same destination.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavCrowd;
  // The object's character controller, or null; found again only when its components change.
  CharacterController* controller();

  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  bool pathPending_ = false;
  bool hasPath_ = false;
  int crowdIndex_ = -1;
  uint32_t destinationPolygon_ = 0;
  bool wantsPath_ = false;                         // a destination was given and not dropped since
  bool requestPending_ = false;                    // for the crowd's next update
  KeptComponent<CharacterController> controller_;  // see controller()
};

void registerNavAgentTypes(TypeRegistry& registry);

}  // namespace engine
