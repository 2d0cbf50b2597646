#include "platform/navigation/register.h"

#include "platform/navigation/nav_agent.h"

namespace engine {

void registerNavigationTypes(TypeRegistry& registry) {
  registry.add<NavAgent>("NavAgent")
      .field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance);
}

}  // namespace engine
