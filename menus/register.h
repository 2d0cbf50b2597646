#pragma once
// The menus' component types: scene flow, the menu's settings and the ads.
namespace engine {
class TypeRegistry;
}

namespace isledrop {

void registerMenuTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
