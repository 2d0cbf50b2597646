#pragma once
// A car the player can drive. Walking into its trigger volume shows the enter button; getting
// in swaps the on-foot camera and controls for the car camera and the car's control panel and
// arms the bumper (`sgdamage`, read by `ccc`); getting out swaps them back. The horn sounds
// while its button is held. Driving itself is the car's CarController, on the panel's pedals
// and wheel.
#include "platform/core/component.h"

namespace engine {
class Canvas;
}

namespace isledrop {

class carente : public engine::Component {
 public:
  // The on-foot objects hidden while driving.
  engine::Ref<engine::SceneObject> a, b, c, d, e, f, g;
  engine::Ref<engine::SceneObject> player;     // not read
  engine::Ref<engine::SceneObject> car;        // not read
  engine::Ref<engine::SceneObject> start_;     // "start": shown while driving
  engine::Ref<engine::SceneObject> maincam;    // the on-foot main camera, hidden while driving
  engine::Ref<engine::SceneObject> cafrcam;    // the car camera, shown while driving
  engine::Ref<engine::SceneObject> canfull;    // the on-foot control panel, hidden while driving
  engine::Ref<engine::Canvas> carcont;         // the car's control panel, enabled while driving
  engine::Ref<engine::SceneObject> carinbtn;   // the enter button
  engine::Ref<engine::SceneObject> caroutbtn;  // the exit button
  engine::Ref<engine::SceneObject> horn;       // the horn's sound object, active while its button is held
  bool sgdamage = false;                       // driven: the bumper hurts enemies
  engine::Ref<engine::SceneObject> gasbtn;     // not read
  engine::Ref<engine::SceneObject> brakebtn;   // not read
  engine::Ref<engine::SceneObject> joystick;   // not read

  // Getting in while driving, or out while parked, changes nothing.
  void entercar();
  void exitcar();
  void pointerDown();
  void pointerUp();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void showOnFoot(bool on) const;
};

void registerCarenteTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
