#include "platform/effects/register.h"

#include "platform/effects/box_dropper.h"
#include "platform/effects/line_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/renderer.h"
#include "platform/effects/timed_removal.h"

namespace engine {

void registerEffectsTypes(TypeRegistry& registry) {
  registry.add<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("playCount", &ParticleSystem::playCount)
      .op("play", &ParticleSystem::play)
      .op("stop", &ParticleSystem::stop);
  registry.add<LineRenderer>("LineRenderer")
      .field("positions", &LineRenderer::positions)
      .field("startWidth", &LineRenderer::startWidth)
      .field("endWidth", &LineRenderer::endWidth);
  registry.add<Renderer>("Renderer")
      .field("material", &Renderer::material)
      .field("materials", &Renderer::materials)
      .op("setMaterial", &Renderer::setMaterial);
  registry.add<TimedRemoval>("TimedRemoval").field("lifetime", &TimedRemoval::lifetime);
  registerBoxDropperType(registry);
}

}  // namespace engine
