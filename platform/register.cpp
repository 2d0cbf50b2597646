/*
 * Fills a type registry by handing it to one registration function per engine facility, in a fixed
 * sequence.
 */
#include "platform/register.h"

#include "platform/ads/local_ad_service.h"
#include "platform/animation/register.h"
#include "platform/audio/register.h"
#include "platform/camera/camera.h"
#include "platform/core/assets.h"
#include "platform/core/schema.h"
#include "platform/effects/register.h"
#include "platform/navigation/register.h"
#include "platform/network/network_switch.h"
#include "platform/physics/register.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/register.h"
#include "platform/vehicles/register.h"

namespace engine {

// The caller owns the registry, and nothing here catches: an exception from one call skips the
// calls after it and leaves the registry partly filled. A new facility has to be added to this
// list for this function to register it.
void registerPlatformTypes(TypeRegistry& registry) {
  registerUiTypes(registry);
  registerPhysicsTypes(registry);
  registerAnimationTypes(registry);
  registerAudioTypes(registry);
  registerEffectsTypes(registry);
  registerNavigationTypes(registry);
  registerVehicleTypes(registry);
  registerTerrainTypes(registry);
  registerCameraTypes(registry);
  registerAssetKinds(registry);
  registerNetworkSwitchTypes(registry);
  registerLocalAdServiceTypes(registry);
}

}  // namespace engine
