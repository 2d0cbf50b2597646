#pragma once
// The engine's own component types, registered once from one place.
namespace engine {

class TypeRegistry;

// Safe to call more than once: the types are added the first time.
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace engine
