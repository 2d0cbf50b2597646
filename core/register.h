#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The combat core: health and death, the scene services, the survival economy, the sound board
// and the match counters.
void registerCoreTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
