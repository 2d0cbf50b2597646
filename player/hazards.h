#pragma once
// Hazards around the player: the water, whose texture scrolls (on a material of its own) and
// whose volume is fatal to the player, and the car's bumper, which hurts enemies while the car
// is driven.
#include "platform/core/component.h"

namespace isledrop {

class wateranim : public engine::Component {
 public:
  float speedx = 0.1f;  // scroll along x, texture widths per second
  float speedy = 0.1f;  // scroll along y, texture heights per second
  float curx = 0;       // the texture offset's x; grows without bound, the texture repeats
  float cury = 0;       // the texture offset's y

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
};

class ccc : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> car;  // carries the carente whose driving flag arms the bumper

  void onTriggerEnter(engine::Collider& other) override;
};

void registerHazardTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
