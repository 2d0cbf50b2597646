/*
 * Gathers the survival mode's registrations into one call; a new component type of this folder
 * needs its line here.
 */
#include "survival/register.h"

#include "survival/network_manager.h"
#include "survival/shop.h"
#include "survival/shop_detector.h"
#include "survival/startup_text.h"

namespace isledrop {

void registerSurvivalTypes(engine::TypeRegistry& registry) {
  registerNetworkManagerTypes(registry);
  registerStartupTextTypes(registry);
  registerShopTypes(registry);
  registerShopDetectorTypes(registry);
}

}  // namespace isledrop
