#pragma once
// The sky drop's component types, registered once from game/register.cpp.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerSkydropTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
