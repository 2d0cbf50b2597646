#pragma once
// The horde arena's own component type and what a run of it reports.
#include "app/summary.h"

namespace engine {
class TypeRegistry;
}

namespace app {

void registerHordeTypes(engine::TypeRegistry& registry);
// The zombies standing and come, their strikes and the kills, and the wave spawner's current
// values; nothing for a scene without an EnemySpawner.
void summarizeHorde(const engine::Scene& scene, Summary& summary);

}  // namespace app
