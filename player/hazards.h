#pragma once
// Hazards around the player: the water, whose texture scrolls and whose volume is fatal to
// the player, and the car's bumper, which hurts enemies while the car is driven.
#include "platform/core/component.h"

namespace isledrop {

class wateranim : public engine::Component {
 public:
  float speedx = 0.1f;
  float speedy = 0.1f;
  float curx = 0;  // texture offset; grows without bound, the texture repeats
  float cury = 0;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
};

class ccc : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> car;  // carries the car's driving flag

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace isledrop
