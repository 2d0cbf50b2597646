#pragma once
// The loot's component types, registered once from game/register.cpp.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerLootTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
