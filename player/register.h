#pragma once
// The player character's component types, registered once from game/register.cpp.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerPlayerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
