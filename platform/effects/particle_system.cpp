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

}  // namespace engine
