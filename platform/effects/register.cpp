/*
 * Gathers the registration functions of the effects components into one call, handing the same
 * registry to each in turn.
 */
#include "platform/effects/register.h"

#include "platform/effects/box_dropper.h"
#include "platform/effects/line_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/renderer.h"
#include "platform/effects/timed_removal.h"

namespace engine {

void registerEffectsTypes(TypeRegistry& registry) {
  registerParticleSystemTypes(registry);
  registerLineRendererTypes(registry);
  registerRendererTypes(registry);
  registerTimedRemovalTypes(registry);
  registerBoxDropperTypes(registry);
}

}  // namespace engine
