/*
 * Fills the shared registry from a function-local static's initializer, which C++ runs once even
 * with concurrent callers.
 */
#include "app/register.h"

#include "game/register.h"
#include "platform/core/schema.h"
#include "platform/register.h"

namespace app {

void registerTypes() {
  [[maybe_unused]] static const bool registered = [] {
    engine::registerPlatformTypes(engine::types());
    isledrop::registerGameTypes(engine::types());
    return true;
  }();
}

}  // namespace app
