/*
 * Orders its object's removal on the first update; removalOrdered_ makes later frames return early
 * instead of ordering it again.
 */
#include "loot/short_lived_effect.h"

#include "platform/core/scene.h"

namespace isledrop {

namespace {

constexpr float kLifetimeSeconds = 2;

}  // namespace

void destroyerofelectricity::update() {
  if (removalOrdered_) return;
  scene().destroy(object(), kLifetimeSeconds);
  removalOrdered_ = true;
}

void registerShortLivedEffectTypes(engine::TypeRegistry& registry) {
  registry.add<destroyerofelectricity>("destroyerofelectricity");
}

}  // namespace isledrop
