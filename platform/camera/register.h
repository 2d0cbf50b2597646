#pragma once
// The camera component types, registered once from platform/register.cpp.
namespace engine {

class TypeRegistry;

void registerCameraTypes(TypeRegistry& registry);

}  // namespace engine
