#pragma once
// Everything the command can load, listed once: the engine's component types and the game's.
namespace engine {
class TypeRegistry;
}

namespace app {

// Safe to call more than once.
void registerTypes(engine::TypeRegistry& registry);

}  // namespace app
