#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerEnemyTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
