#pragma once
// Every component type of the game, registered from this one list.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// Once per registry, after the engine's types: a type registered twice is an error.
void registerGameTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
