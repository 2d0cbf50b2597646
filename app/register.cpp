#include "app/register.h"

#include "app/playground/playground.h"
#include "app/range/range.h"
#include "game/register.h"
#include "platform/register.h"

namespace app {

void registerTypes(engine::TypeRegistry& registry) {
  engine::registerPlatformTypes(registry);
  isledrop::registerGameTypes(registry);
  registerPlaygroundTypes(registry);
}

const std::vector<SummaryProvider>& summaryProviders() {
  static const std::vector<SummaryProvider> providers = {&summarizePlayground, &summarizeRange};
  return providers;
}

}  // namespace app
