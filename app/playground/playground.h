#pragma once
// The physics playground's own component types and what it reports after a run.
#include "app/summary.h"

namespace engine {
class TypeRegistry;
}

namespace app {

void registerPlaygroundTypes(engine::TypeRegistry& registry);
// Distance walked and jumps, trigger entries, and how many rigid bodies came to rest.
void summarizePlayground(const engine::Scene& scene, Summary& summary);

}  // namespace app
