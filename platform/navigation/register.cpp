#include "platform/navigation/register.h"

#include "platform/navigation/nav_agent.h"

namespace engine {

void registerNavigationTypes(TypeRegistry& registry) {
  registry.add<NavAgent>("NavAgent")
      .field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("isStopped", &NavAgent::isStopped);
}

}  // namespace engine
