/*
 * Plays each clip on an audio source created just for it. Play adds the source, starts it and
 * hands it to RemoveSoundComponent, a routine that waits out the clip's length and then destroys
 * the source.
 */
#include "core/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace isledrop {

void SoundManager::Play(engine::Ref<engine::AudioClip> clip) {
  // Without a clip, or on an inactive object, nothing could sound and nothing would remove
  // the source again.
  if (!clip || !object().activeInHierarchy()) return;
  auto& source = object().addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = clip;
  source.play();
  startRoutine(RemoveSoundComponent(&source));
}

engine::Routine SoundManager::RemoveSoundComponent(engine::Ref<engine::AudioSource> source) {
  // The clip is looked up before the wait, since its length sets the wait; with no source or clip
  // the wait is zero seconds.
  const engine::AudioClip* clip = source ? source->clip.get() : nullptr;
  co_await engine::seconds(clip ? clip->length : 0);
  // Resolved again because the source may have been destroyed during the wait.
  if (engine::AudioSource* s = source.get()) scene().destroy(*s);
}

GlobalSoundManager* GlobalSoundManager::Get(const engine::Scene& scene) {
  return engine::componentOn<GlobalSoundManager>(scene.find("GlobalSoundManager"));
}

void registerSoundManagerTypes(engine::TypeRegistry& registry) {
  registry.add<SoundManager>("SoundManager")
      .op("Play", &SoundManager::Play)
      .op("RemoveSoundComponent", &SoundManager::RemoveSoundComponent);
  registry.add<GlobalSoundManager>("GlobalSoundManager").base<SoundManager>();
}

}  // namespace isledrop
