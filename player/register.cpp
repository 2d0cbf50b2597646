/*
 * Gathers the character's component registrations into one call that passes the same registry to
 * eight functions in turn; a further group of player types needs its header and its call added
 * here.
 */
#include "player/register.h"

#include "player/foot_steps.h"
#include "player/footstep.h"
#include "player/hazards.h"
#include "player/moves.h"
#include "player/playerhealth.h"
#include "player/playermovement.h"
#include "player/presentation.h"
#include "player/stances.h"

namespace isledrop {

void registerPlayerTypes(engine::TypeRegistry& registry) {
  registerPlayerMovementTypes(registry);
  registerPlayerHealthTypes(registry);
  registerHazardTypes(registry);
  registerFootstepTypes(registry);
  registerFootStepsTypes(registry);
  registerStanceTypes(registry);
  registerMoveTypes(registry);
  registerPresentationTypes(registry);
}

}  // namespace isledrop
