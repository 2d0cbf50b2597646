#include "platform/effects/particle_system.h"

#include "platform/core/runtime.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a 1 s effect must be over at 1.0 even when the sum
// reads 0.9999999.
constexpr double kSlack = 1e-6;
}  // namespace

void ParticleSystem::play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  startedAt_ = time().timeExact();
  ++playCount;
}

bool ParticleSystem::isPlaying() const {
  return playing_ && (loop || time().timeExact() - startedAt_ + kSlack < duration);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void registerParticleSystemTypes(TypeRegistry& registry) {
  registry.add<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration, "seconds one play lasts").atLeast(0)
      .field("loop", &ParticleSystem::loop, "plays until stopped")
      .field("playOnAwake", &ParticleSystem::playOnAwake,
             "Plays each time the effect is enabled in the world, so a reused effect shows again.")
      .field("playCount", &ParticleSystem::playCount, "plays so far, for tests and traces")
      .op("play", &ParticleSystem::play)
      .op("stop", &ParticleSystem::stop);
}

}  // namespace engine
