#pragma once
// The opponents' component types, registered once from game/register.cpp.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerEnemyTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
