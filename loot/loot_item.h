#pragma once
// The pick-up protocol every loot item shares. The item's trigger volume notices the player
// ("Player" tag) walking in and out and shows its pick-up button meanwhile; a press of the
// shared pick-up button (the flag on "pickuplo") while inside takes the item: its effect, the
// "pickup" animation on the character, the item's removal, the pick-up sound, the button
// hidden and the press used up. Each kind says how it watches the flag (a poll every second,
// every frame, or a button calling it) and what its effect is; the inside flag and the button
// go by each kind's own names.
#include "platform/core/component.h"

namespace engine {
class Collider;
}

namespace isledrop {

class LootItem : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> man;        // the character: its animator plays "pickup", its footstep the sound
  engine::Ref<engine::SceneObject> pickuploo;  // carries the shared pick-up flag; looked up by the name "pickuplo"

  // Entry sets the inside flag and shows the button; exit clears and hides them.
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  // The kind's inside flag and pick-up button.
  virtual bool& inside() = 0;
  virtual engine::Ref<engine::SceneObject>& pickupButton() = 0;
  // Runs at the end of each entry: the polled kinds start a poll chain here.
  virtual void playerEntered() {}

  void findPickupFlag();
  // The polled kinds' `hos` first schedules itself again, by name, a second from now.
  void pollAgainInASecond();
  // shouldpickup of the shared flag; false without it.
  bool pickupHeld() const;
  // The check: inside while the button is held clears the inside flag and answers true.
  bool takesPress();
  // Everything a pickup does after its effect, in order: the animation, the item's removal at
  // the end of the frame, the sound, the button hidden, the press used up.
  void finishPickup();
  // The pieces of that, for the weapon item, which orders them its own way.
  void playPickupAnimation() const;
  void playPickupSound() const;
  void usePress() const;
};

// The shared fields, as the base every item kind names.
void registerLootItemTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
