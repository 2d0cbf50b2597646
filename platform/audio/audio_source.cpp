/*
 * Starts sounds on a source and registers its type. A play is recorded with the scene's
 * AudioSystem, then the source keeps the flag, start time and length by which that system's frame
 * step ends it. A one-shot is recorded and leaves that state alone.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"

namespace engine {

void AudioSource::play() {
  const AudioClip* c = clip.get();
  if (!c || !isActiveAndEnabled()) return;
  AudioSystem& audio = scene().system<AudioSystem>();
  audio.record(*this, *c, volume, false);
  playing_ = true;
  // Playing again while sounding moves the start to now, so the full length runs again.
  startedAt_ = time().timeExact();
  playLength_ = c->length;
  audio.startSounding(*this);
}

void AudioSource::playOneShot(Ref<AudioClip> oneShot, float volumeScale) {
  const AudioClip* c = oneShot.get();
  if (!c || !isActiveAndEnabled()) return;
  scene().system<AudioSystem>().record(*this, *c, volume * volumeScale, true);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void registerAudioSourceTypes(TypeRegistry& registry) {
  // The cast on playOneShot picks the overload that takes a clip alone, since the name by itself
  // is ambiguous.
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip, "what play() sounds")
      .field("volume", &AudioSource::volume, "0..1")
      .field("loop", &AudioSource::loop, "keeps playing past the end of the clip, until stopped")
      .field("playOnAwake", &AudioSource::playOnAwake,
             "Plays each time the source is enabled in the world, so a reused effect sounds again.")
      .op("play", &AudioSource::play)
      .op("stop", &AudioSource::stop)
      .op("playOneShot", static_cast<void (AudioSource::*)(Ref<AudioClip>)>(&AudioSource::playOneShot));
}

}  // namespace engine
