#pragma once
// The terrain component types, registered once from platform/register.cpp.
namespace engine {

class TypeRegistry;

void registerTerrainTypes(TypeRegistry& registry);

}  // namespace engine
