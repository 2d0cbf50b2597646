/*
 * Declares the single call that registers the effects' types.
 */
#pragma once
namespace engine {
class TypeRegistry;
void registerEffectsTypes(TypeRegistry& registry);
}  // namespace engine
