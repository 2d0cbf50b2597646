/*
 * Registers the HordeWatch component with its counters and copies the state of a horde scene into
 * the run summary. The first EnemySpawner found decides whether the scene reports anything; the
 * counters are added only if a HordeWatch exists as well.
 */
#include "app/horde/horde.h"

#include <cmath>

#include "app/horde/horde_watch.h"
#include "enemies/spawners.h"
#include "platform/core/object.h"

namespace app {
namespace {

// Inactive objects too: a spawner waiting to be switched on still has its values.
template <class T>
T* firstOf(const engine::Scene& scene) {
  // Roots are searched in scene order and the first match wins, so further components of the same
  // type are ignored.
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (T* t = scene.root(i).getComponentInChildren<T>(true)) return t;
  return nullptr;
}

// Single-precision sums such as 1 + 0.2 + 0.2 print as 1.4, not 1.4000000953674316.
double rounded(float v) { return std::round(static_cast<double>(v) * 1e5) / 1e5; }

}  // namespace

void registerHordeTypes(engine::TypeRegistry& registry) {
  // The quoted names are what a trace uses, as in `PATH/HordeWatch/kills`.
  registry.add<HordeWatch>("HordeWatch")
      .field("zombies", &HordeWatch::zombies)
      .field("spawned", &HordeWatch::spawned)
      .field("strikes", &HordeWatch::strikes)
      .field("kills", &HordeWatch::kills);
}

void summarizeHorde(const engine::Scene& scene, Summary& summary) {
  const isledrop::EnemySpawner* spawner = firstOf<isledrop::EnemySpawner>(scene);
  if (!spawner) return;
  if (const HordeWatch* watch = firstOf<HordeWatch>(scene)) {
    summary.add("zombies", watch->zombies);
    summary.add("zombies_spawned", watch->spawned);
    summary.add("zombie_strikes", watch->strikes);
    summary.add("zombie_kills", watch->kills);
  }
  summary.add("spawner_health", rounded(spawner->currentHealth));
  summary.add("spawner_move_speed", rounded(spawner->currentMoveSpeed), "m/s");
  summary.add("spawner_damage", rounded(spawner->currentDamage));
  summary.add("spawner_exp", spawner->currentEXP);
  summary.add("spawner_fund", spawner->currentFund);
}

}  // namespace app
