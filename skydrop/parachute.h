#pragma once
// The parachute. `parabtnopener` sits on a trigger volume on the way down and shows the
// parachute button when the player falls into it. `para` opens the parachute: by that button
// (`paradeploy`), or by itself when the player falls into its own, lower trigger volume, so the
// parachute is open at the latest at that height. Opening again repeats the same settings.
#include "platform/core/component.h"

namespace isledrop {

class fallingcontrol;
class PlayerMovement;

class parabtnopener : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> parabtn;  // the parachute button to show

  void onTriggerEnter(engine::Collider& other) override;
};

class para : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> gun;                    // the open parachute, shown on deploy
  engine::Ref<engine::SceneObject> man;                    // the player character: its walking and its animator
  engine::Ref<fallingcontrol> fc;                          // man's, taken before the first frame; stopped on deploy
  engine::Ref<engine::SceneObject> btn;                    // hidden on deploy
  engine::Ref<engine::SceneObject> parabtn;                // shown on deploy
  engine::Ref<engine::SceneObject> pc;                     // the parachute's forward button, shown on deploy
  engine::Ref<engine::SceneObject> dc;                     // the free fall's forward button, hidden on deploy
  engine::Ref<PlayerMovement> pm;                          // not read by the deploy
  float gv = 0;                                            // not read by the deploy
  float parafl = 0;                                        // not read by the deploy
  engine::Ref<engine::SceneObject> hobe;                   // carries the character's overr
  engine::Ref<engine::SceneObject> paradepbtn;             // hidden on deploy
  engine::Ref<engine::SceneObject> paratrig;               // hidden on deploy
  engine::Ref<engine::SceneObject> fallingsoundcontainer;  // the free-fall wind, switched off on deploy

  void paradeploy();

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void slowTheCharacter();
};

void registerParachuteTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
