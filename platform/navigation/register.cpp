/*
 * Hands the caller's registry straight to the nav agent's own registration.
 */
#include "platform/navigation/register.h"

#include "platform/navigation/nav_agent.h"

namespace engine {

void registerNavigationTypes(TypeRegistry& registry) { registerNavAgentTypes(registry); }

}  // namespace engine
