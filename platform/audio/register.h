/*
 * Declares the call that registers the audio types, with the registry only forward-declared.
 */
#pragma once
namespace engine {
class TypeRegistry;
void registerAudioTypes(TypeRegistry& registry);
}  // namespace engine
