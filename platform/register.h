#pragma once
// The engine's own component types, registered once from one place: each facility's list, or
// the component file itself where the facility is one component (camera, terrain).
namespace engine {

class TypeRegistry;

// Call once per registry: a type registered twice is a logic error.
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace engine
