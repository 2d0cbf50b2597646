#pragma once
// The scene's sound, headless: every play is recorded, and sounds end when their clip has run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace engine {

class AudioSource;

struct AudioPlay {
  double time = 0;  // scene time of the play
  uint64_t frame = 0;
  std::string sourcePath;  // the object the source is on
  std::string clipName;
  float volume = 1;
  bool oneShot = false;
};

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene) : scene_(scene) {}
  int order() const override { return 2; }
  // Ends the sounds whose clip has run its length by this frame.
  void frameStep(float dt) override;

  // Every play since the scene began, in call order.
  const std::vector<AudioPlay>& plays() const { return plays_; }

 private:
  friend class AudioSource;
  void record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot);
  void startSounding(AudioSource& source);

  Scene& scene_;
  std::vector<AudioPlay> plays_;
  std::vector<Ref<AudioSource>> sounding_;  // sources playing with play(), in the order they began
};

}  // namespace engine
