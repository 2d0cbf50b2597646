/*
 * Declares the one call that registers the interface's component types.
 */
#pragma once
namespace engine {
class TypeRegistry;
void registerUiTypes(TypeRegistry& registry);
}  // namespace engine
