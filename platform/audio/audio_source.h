#pragma once
// A sound source on an object. Headless, a play is a record in the scene's AudioSystem and a
// playing flag that lasts the clip's length.
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;  // what play() sounds
  float volume = 1;     // 0..1
  bool loop = false;    // keeps playing past the end of the clip, until stopped
  // Plays each time the source is enabled in the world, so a reused effect sounds again.
  bool playOnAwake = true;

  // Starts `clip` from its beginning. Like every play here it needs the source enabled on an
  // active object and a clip; otherwise nothing happens.
  void play();
  // Sounds once over whatever plays, at volume × volumeScale; isPlaying does not follow it.
  void playOneShot(Ref<AudioClip> oneShot) { playOneShot(oneShot, 1); }
  void playOneShot(Ref<AudioClip> oneShot, float volumeScale);
  void stop() { playing_ = false; }
  // From play() until the clip's length has passed (for ever when looping), or stop().
  bool isPlaying() const { return playing_; }

  void onEnable() override;
  void onDisable() override { stop(); }

 private:
  friend class AudioSystem;
  bool playing_ = false;
  double startedAt_ = 0;
  float playLength_ = 0;  // the clip's length when it started: a later clip swap does not cut it
};

void registerAudioSourceTypes(TypeRegistry& registry);

}  // namespace engine
