#pragma once
// The camera subsystem's component types, registered once from game/register.cpp.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerCameraTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
