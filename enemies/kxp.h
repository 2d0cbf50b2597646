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
  int AttackTrigger2 = 0;
  engine::Ref<engine::SceneObject> Player;
  float MoveSpeed = 0;
  int MaxDist = 10;
  int MinDist = 30;  // within it the walker only turns
  int fireDist = 30;
  engine::Ref<engine::Rigidbody> RB;            // taken every frame
  engine::Ref<engine::CharacterController> cc;  // taken every frame
  engine::Ref<engine::SceneObject> bot;         // the body whose animator plays "runw"

  void update() override;
};

}  // namespace isledrop
