#pragma once
// A particle effect, headless: it knows whether it is playing and how often it was played.
#include "platform/core/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 1;  // seconds one play lasts
  bool loop = false;   // plays until stopped
  // Plays each time the effect is enabled in the world, so a reused effect shows again.
  bool playOnAwake = true;
  int playCount = 0;  // plays so far, for tests and traces

  // Starts the effect over, counted, when it is enabled on an active object.
  void play();
  void stop() { playing_ = false; }
  // From play() until `duration` has passed (for ever when looping), or stop().
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override { stop(); }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

void registerParticleSystemTypes(TypeRegistry& registry);

}  // namespace engine
