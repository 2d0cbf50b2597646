#include "app/register.h"

#include "app/playground/playground.h"
#include "platform/register.h"

namespace app {

void registerTypes(engine::TypeRegistry& registry) {
  engine::registerPlatformTypes(registry);
  registerPlaygroundTypes(registry);
}

const std::vector<SummaryProvider>& summaryProviders() {
  static const std::vector<SummaryProvider> providers = {&summarizePlayground};
  return providers;
}

}  // namespace app
