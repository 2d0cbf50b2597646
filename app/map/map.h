#pragma once
// The map's own component type (the run recorder) and what it reports after a run: the
// ground the player covered, the shots, the stances and moves, the health over time and the
// death, and the fight with the bots. The range's rows (score, funds, deaths by branch,
// ammunition, sounds) come from its own provider, which every scene with weapons gets.
#include "app/summary.h"

namespace engine {
class TypeRegistry;
}

namespace app {

void registerMapTypes(engine::TypeRegistry& registry);
// Adds nothing to a scene without a RunRecorder.
void summarizeMap(const engine::Scene& scene, Summary& summary);

}  // namespace app
