/*
 * Fills the shared type registry with the engine's types, then the game's, once however often it
 * is called.
 */
#include "bench/game_types.h"

#include "game/register.h"
#include "platform/core/schema.h"
#include "platform/register.h"

namespace bench {

void registerGameTypes() {
  static const bool registered = [] {
    engine::registerPlatformTypes(engine::types());
    isledrop::registerGameTypes(engine::types());
    return true;
  }();
  (void)registered;
}

}  // namespace bench
