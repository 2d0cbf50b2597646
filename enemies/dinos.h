#pragma once
// The fire-breathing dinosaurs of the battle island. `dinos` flies back and forth between two
// points and opens its fire for four seconds in every nineteen; `dinoside` stands, roars and
// breathes fire on a ten-second cycle its roar animation re-arms. The fire objects they switch
// on carry whatever hurts; these only move, turn and time.
#include "platform/core/component.h"

namespace engine {
class CharacterController;
}

namespace isledrop {

class dinos : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> firsttri;    // the first turning point
  engine::Ref<engine::SceneObject> secondtr;    // the second turning point
  engine::Ref<engine::CharacterController> cc;  // its own, taken every frame: what flies
  float flyspeed = 0;                           // units per second, on top of one unit per frame
  bool shouldgotofirst = true;                  // heading to firsttri, else to secondtr
  float firirrngtime = 20;                      // fire cycle countdown, s: on from 5 down to 1, then back to 20
  engine::Ref<engine::SceneObject> firemouth;   // the fire effect, shown while the fire is on

  void update() override;

 private:
  void fly();
  void breatheFire();
};

class dinoside : public engine::Component {
 public:
  float timee = 10;                        // roar countdown, s: the roar comes at 5
  engine::Ref<engine::SceneObject> flame;  // the fire effect, shown from the roar until stopflame
  bool onceroar = true;                    // the next roar is armed

  // Animation events of the roar.
  void stopflame();
  void stopflamee();

  void update() override;
};

// `dinos` and `dinoside`.
void registerDinoTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
