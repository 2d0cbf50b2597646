#pragma once
// The physics component types, registered once from platform/register.cpp.
namespace engine {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
