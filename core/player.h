#pragma once
// The survival player's death handler: once its HealthManager is dead it disables the weapons
// and the first-person controller and fades the dead screen in.
#include "platform/core/component.h"

namespace engine {
class FirstPersonController;
}

namespace isledrop {

class HealthManager;

class Player : public engine::Component {
 public:
  engine::Ref<HealthManager> healthManager;     // the player's own, taken before the first frame
  bool isDestroyed = false;                     // the death has been handled
  engine::Ref<engine::SceneObject> deadScreen;  // "UI/InGameUI/DeadScreen", faded in at death
  engine::Ref<engine::SceneObject> all;         // the in-game interface, hidden at death
  engine::Ref<engine::SceneObject> last;        // shown at death

  // A WeaponBase; any other component is left as it is.
  void DisableWeapon(engine::Component* weapon);
  void DisableController(engine::FirstPersonController* controller);
  engine::Routine ShowDeadScreen();

  void start() override;
  void update() override;
  void onControllerHit(const engine::ControllerHit& hit) override;
};

void registerSurvivalPlayerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
