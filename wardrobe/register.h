#pragma once
// The wardrobe's component types: the diamond shop and its screen, the outfit in the match,
// the premium wardrobe and its preview.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerWardrobeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
