#pragma once
namespace engine {
class TypeRegistry;
}

namespace isledrop {

// The character's sound components: footstep and FootSteps.
void registerFootstepTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
