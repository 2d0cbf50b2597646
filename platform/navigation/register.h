/*
 * Declares navigation's registration entry point; a by-reference parameter needs only the forward
 * declaration.
 */
#pragma once
namespace engine {
class TypeRegistry;
void registerNavigationTypes(TypeRegistry& registry);
}  // namespace engine
