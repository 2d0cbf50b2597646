#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerMenuTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
