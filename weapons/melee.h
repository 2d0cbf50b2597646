#pragma once
// The melee bots' attack controllers, in the form the sound board needs: a blow that lands
// when the attack animation's event reaches the board takes `damaege` off the player.
#include "platform/core/component.h"

namespace isledrop {

// A bot that fights with its fists.
class punch : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Player;  // the player character, target of the blows
  bool shouldattack = false;                // a blow has landed
  float damaege = 0;                        // health taken from the player per blow

  void healthkoma();
};

// A bot armed with a katana, a pan or nothing.
class boxkataxpan : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Player;  // the player character, target of the blows
  bool shouldattack = false;                // a blow has landed
  float damaege = 0;                        // health taken from the player per blow

  void healthkoma();
};

void registerMeleeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
