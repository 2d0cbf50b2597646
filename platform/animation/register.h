/*
 * Declares the call that registers the animation types; a forward declaration is enough for the
 * reference.
 */
#pragma once
namespace engine {
class TypeRegistry;
void registerAnimationTypes(TypeRegistry& registry);
}  // namespace engine
