#pragma once
// Touch-down. `land` sits on the player character and starts its own audio source whenever
// the character stands on the ground and the source is silent, so the sound repeats for as
// long as it stands there. `destroy` sits on a trigger volume of the parachute and removes the
// parachute one second after that volume meets one tagged "player" (lower case).
#include "platform/core/component.h"

namespace engine {
class CharacterController;
}

namespace isledrop {

class land : public engine::Component {
 public:
  engine::Ref<engine::CharacterController> cc;  // its own, taken before the first frame

  void start() override;
  void update() override;
};

class destroy : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> parachute;  // removed a second after touch-down

  void onTriggerEnter(engine::Collider& other) override;
};

void registerTouchdownTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
