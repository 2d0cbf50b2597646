/*
 * Gathers the core's type registrations into one call, handing the same registry to each module's
 * own function. A new core component has to be added to one of those functions, or get its own
 * call here, for this call to register it.
 */
#include "core/register.h"

#include "core/fund_system.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/lastandfirstscreen.h"
#include "core/level_system.h"
#include "core/network_markers.h"
#include "core/player.h"
#include "core/registries.h"
#include "core/reward_text.h"
#include "core/sound_manager.h"
#include "core/soundfilesmanage.h"

namespace isledrop {

void registerCoreTypes(engine::TypeRegistry& registry) {
  registerHealthManagerTypes(registry);
  registerSurvivalPlayerTypes(registry);
  registerRegistryTypes(registry);
  registerSoundManagerTypes(registry);
  registerNetworkMarkerTypes(registry);
  registerKeepscoreTypes(registry);
  registerFundSystemTypes(registry);
  registerLevelSystemTypes(registry);
  registerRewardTextTypes(registry);
  registerSoundfilesmanageTypes(registry);
  registerLastandfirstscreenTypes(registry);
}

}  // namespace isledrop
