#pragma once
// The attack helicopter of the hard difficulty. `helicopterroutes` flies it around a
// three-point route; `heliattack`, on its gun, keeps turned to the player and fires a rocket
// at it every ten seconds from the start, at any distance and without a line of sight. The
// rocket's own components fly and explode; the helicopter's death is its HealthManager's.
#include "platform/core/component.h"

namespace engine {
class CharacterController;
}

namespace isledrop {

class helicopterroutes : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> firsttarget;   // the route's first point
  engine::Ref<engine::SceneObject> secondtarget;  // the route's second point
  engine::Ref<engine::SceneObject> thirdtarget;   // the route's third point, then the first again
  engine::Ref<engine::CharacterController> cc;    // its own, taken every frame: what flies
  bool first = true;                              // flying to firsttarget
  bool second = false;                            // flying to secondtarget
  bool third = false;                             // flying to thirdtarget
  float helispeed = 0;                            // units per second, on top of one unit per frame

  void update() override;

 private:
  // The point flown to: the first flag set, -1 for none.
  int leg() const;
  void setLeg(int leg);
};

class heliattack : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> player;          // faced every frame; its sound board plays the launch
  float attacktimer = 10;                           // seconds to the next rocket
  engine::Ref<engine::SceneObject> rpg;             // template; carried, not read
  engine::Ref<engine::SceneObject> particleeffect;  // template: the launch effect, cloned at the gun
  engine::Ref<engine::SceneObject> show;            // template: the rocket, with a rigid body
  float launchforce = 0;                            // units per second the rocket leaves at, whatever its mass

  // One rocket from the gun's pose along its forward axis; the next comes 10 s later.
  void launchRPG();

  void update() override;
};

// `helicopterroutes` and `heliattack`.
void registerHelicopterTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
