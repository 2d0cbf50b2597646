#pragma once
// Holds the engine's target frame rate at `targetfps`, with vertical sync off.
#include "platform/core/component.h"

namespace isledrop {

class fpsfixer : public engine::Component {
 public:
  int targetfps = 60;                     // frames per second asked of the engine
  engine::Ref<engine::SceneObject> test;  // given by the scene; nothing reads it

  void start() override;
  void update() override;
};

void registerFpsfixerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
