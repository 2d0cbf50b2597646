#pragma once
// Everything the command can load, listed once: the engine's component types, the app's own
// (the playground's, the map's and the horde arena's), and the summary providers that report on
// them after a run.
#include <vector>

#include "app/summary.h"

namespace engine {
class TypeRegistry;
}

namespace app {

// Once per registry, before the first command: a type registered twice is a logic error.
void registerTypes(engine::TypeRegistry& registry);

const std::vector<SummaryProvider>& summaryProviders();

}  // namespace app
