#pragma once
// The on-screen fire buttons. `Firing` shoots the held weapon while its button is down and
// re-arms itself after `FireRATE`; `fire` pulses `sprinting` once a second while held and shows
// the scope-fire indicators.
#include "platform/core/component.h"

namespace isledrop {

class Firing : public engine::Component {
 public:
  bool isFiring = false;                        // a shot in the next frame
  bool stopFiring = false;                      // released: no further re-arm
  engine::Ref<engine::SceneObject> man;         // the character: PlayerMovement and animator
  engine::Ref<engine::SceneObject> bot;         // the weapon: WeaponBase
  float FireRATE = 0;                           // seconds from a shot until the button re-arms
  engine::Ref<engine::SceneObject> gunscopepe;  // carries the camera shake
  bool animhik = false;                         // the movement's copy of its moving flag; not read
  engine::Ref<engine::SceneObject> hobe;        // carried, not read
  bool once = true;                             // true again after every frame; not read
  engine::Ref<engine::SceneObject> sandi;       // carried, not read
  bool ismoving = false;                        // carried, not read

  void pointerDown();
  void pointerUp();
  void makeFireVariableTrue();
  void makeFireVariableFalse();

  void update() override;
};

class fire : public engine::Component {
 public:
  bool sprinting = false;               // true for one frame each second while held
  engine::Ref<engine::SceneObject> bf;  // the first scope-fire indicator
  engine::Ref<engine::SceneObject> bs;  // the second scope-fire indicator
  bool stopfiring = false;              // released: no further pulse

  void PointerDown();
  void PointerUp();
  void shoot();
  void shootnot();
  void scopefire();
  void scopefiren();

  void update() override;
};

// `Firing` and `fire`.
void registerFiringTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
