#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerPlayerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
