/*
 * Passes the registry on to the audio source, which registers its type.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) { registerAudioSourceTypes(registry); }

}  // namespace engine
