/*
 * Passes the registry on to the animator, which registers its own types.
 */
#include "platform/animation/register.h"

#include "platform/animation/animator.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) { registerAnimatorTypes(registry); }

}  // namespace engine
