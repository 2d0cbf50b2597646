#pragma once
// One-shot sound players: every Play gets its own audio source on this object, removed once
// its clip has run, so overlapping sounds never cut one another short.
#include "platform/core/component.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace isledrop {

class SoundManager : public engine::Component {
 public:
  void Play(engine::Ref<engine::AudioClip> clip);
  engine::Routine RemoveSoundComponent(engine::Ref<engine::AudioSource> source);
};

// The scene-wide player, found through the object named "GlobalSoundManager".
class GlobalSoundManager : public SoundManager {
 public:
  static GlobalSoundManager* Get(const engine::Scene& scene);
};

void registerSoundManagerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
