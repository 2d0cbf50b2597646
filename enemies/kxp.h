#pragma once
// A simpler walker than `enemy`: every frame it faces the player and, until it is within
// `MinDist`, drives straight at it with its character controller.
#include "platform/core/component.h"

namespace engine {
class CharacterController;
class Rigidbody;
}  // namespace engine

namespace isledrop {

class kxp : public engine::Component {
 public:
  int AttackTrigger2 = 0;                       // not read by the walker
  engine::Ref<engine::SceneObject> Player;      // what the walker faces and drives at
  float MoveSpeed = 0;                          // metres per second, on top of one metre per frame
  int MaxDist = 10;                             // not read by the walker
  int MinDist = 30;                             // metres; within it the walker only turns
  int fireDist = 30;                            // not read by the walker
  engine::Ref<engine::Rigidbody> RB;            // its own, taken every frame; not otherwise used
  engine::Ref<engine::CharacterController> cc;  // its own, taken every frame: what drives
  engine::Ref<engine::SceneObject> bot;         // the body whose animator plays "runw"

  void update() override;
};

void registerKxpTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
