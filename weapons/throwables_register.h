#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The launchers, the counters of grenades, rockets and health kits, and the projectiles that
// explode.
void registerThrowableTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
