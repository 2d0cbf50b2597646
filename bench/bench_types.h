#pragma once
// Component types for the engine benchmarks.
#include "platform/core/component.h"

namespace engine {
class Runtime;
}

namespace bench {

// Per-frame work about the size of a small game component.
class Spinner : public engine::Component {
 public:
  float speed = 90;
  void update() override;
};

// Holds data and references but has no frame callback.
class Payload : public engine::Component {
 public:
  float value = 1;
  engine::Ref<engine::SceneObject> link;
};

// The engine's types and these, in engine::types() the first time; later calls find them there.
void registerBenchTypes();

// Wall seconds `frames` frames of `dt` take: what the scene benchmarks time, between the set-up
// and the read-out they do untimed.
double secondsOfFrames(engine::Runtime& runtime, int frames, float dt);

}  // namespace bench
