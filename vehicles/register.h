#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The cars the player drives.
void registerCarTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
