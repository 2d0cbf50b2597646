#include "app/register.h"

#include "app/horde/horde.h"
#include "app/map/map.h"
#include "app/playground/playground.h"
#include "app/range/range.h"
#include "game/register.h"
#include "platform/core/schema.h"
#include "platform/register.h"

namespace app {

void registerTypes() {
  static const bool registered = [] {
    engine::TypeRegistry& registry = engine::types();
    engine::registerPlatformTypes(registry);
    isledrop::registerGameTypes(registry);
    registerPlaygroundTypes(registry);
    registerMapTypes(registry);
    registerHordeTypes(registry);
    return true;
  }();
  (void)registered;
}

const std::vector<SummaryProvider>& summaryProviders() {
  static const std::vector<SummaryProvider> providers = {&summarizePlayground, &summarizeRange, &summarizeMap,
                                                         &summarizeHorde};
  return providers;
}

}  // namespace app
