/*
 * Passes an agent's requests to the scene's NavCrowd, which does the path work and keeps the
 * membership that enabling and disabling change. New destinations and warps need an active,
 * enabled agent, while dropping a path or asking the distance left needs only a crowd.
 */
#include "platform/navigation/nav_agent.h"

#include "platform/core/scene.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/physics/character_controller.h"

namespace engine {

// The enabled test comes first, so a disabled agent gets false without the crowd being asked.
bool NavAgent::setDestination(Vec3 target) {
  return isActiveAndEnabled() && scene().system<NavCrowd>().setDestination(*this, target);
}

// Gives 0 when the scene has no crowd too, so 0 alone does not prove arrival.
float NavAgent::remainingDistance() const {
  NavCrowd* crowd = scene().findSystem<NavCrowd>();
  return crowd ? crowd->remainingDistance(*this) : 0;
}

void NavAgent::resetPath() {
  if (NavCrowd* crowd = scene().findSystem<NavCrowd>()) crowd->resetPath(*this);
}

bool NavAgent::warp(Vec3 position) { return isActiveAndEnabled() && scene().system<NavCrowd>().warp(*this, position); }

CharacterController* NavAgent::controller() { return controller_.on(object()); }

void NavAgent::onEnable() { scene().system<NavCrowd>().join(*this); }

void NavAgent::onDisable() {
  if (NavCrowd* crowd = scene().findSystem<NavCrowd>()) crowd->leave(*this);
}

// The lower bounds belong to the registered fields; code that assigns the public members directly
// does not pass through them.
void registerNavAgentTypes(TypeRegistry& registry) {
  registry.add<NavAgent>("NavAgent")
      .field("speed", &NavAgent::speed, "metres per second").atLeast(0)
      .field("angularSpeed", &NavAgent::angularSpeed, "degrees per second")
      .field("acceleration", &NavAgent::acceleration, "metres per second squared")
      .field("stoppingDistance", &NavAgent::stoppingDistance, "metres short of the destination where it stops")
      .field("radius", &NavAgent::radius, "metres, for the crowd's spacing").atLeast(0)
      .field("height", &NavAgent::height, "metres").atLeast(0)
      .field("isStopped", &NavAgent::isStopped, "halts the agent where it is, keeping its path");
}

}  // namespace engine
