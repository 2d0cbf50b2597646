#include "player/footstep.h"

#include "platform/audio/audio_source.h"

namespace isledrop {

void footstep::play(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = audioSource.get()) source->playOneShot(clip);
}

}  // namespace isledrop
