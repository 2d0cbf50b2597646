#pragma once
// The vehicle and controller component types, registered once from platform/register.cpp.
namespace engine {

class TypeRegistry;

void registerVehicleTypes(TypeRegistry& registry);

}  // namespace engine
