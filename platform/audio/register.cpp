#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .op("playOneShot", static_cast<void (AudioSource::*)(Ref<AudioClip>)>(&AudioSource::playOneShot));
}

}  // namespace engine
