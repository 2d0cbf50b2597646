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

}  // namespace engine
