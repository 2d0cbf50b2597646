#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The combat core: health and death, the scene services and the survival economy.
void registerCoreTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
