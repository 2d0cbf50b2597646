#pragma once
// Every component type of the game, registered from this one list.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// Safe to call more than once: the types are added the first time.
void registerGameTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
