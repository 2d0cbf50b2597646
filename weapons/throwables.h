#pragma once
// The player's launchers. `grenadethrow` throws a grenade from its spawn point and shows the
// grenade button while grenades are left; `rpgthrow` fires a rocket, counts it, and brings
// the camera and the walking speed back to normal. Both only throw their template: its flight
// and its blast belong to the projectile (weapons/explosives.h).
#include "platform/core/component.h"

namespace isledrop {

class grenadethrow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Spwanpoint;  // pose and forward axis of the throw
  engine::Ref<engine::SceneObject> grenadepr;   // the grenade template, with a rigid body
  float throwforce = 200;                       // launch speed along the forward axis
  engine::Ref<engine::SceneObject> man;         // the character: animator and sound board
  engine::Ref<engine::SceneObject> Gb;          // the grenade button
  float grenaden = 0;                           // Gb shows while above 0; nothing changes it
  engine::Ref<engine::SceneObject> rpf;         // carries the grenadevalue that rpggf lowers
  float hi = 0;                                 // what rpggf takes off that counter
  engine::Ref<engine::SceneObject> gnshowoff;   // shown while the grenade button is held

  // Throws one grenade; the button counts it through the counters' own operations.
  void launch();
  void rpggf();
  void PointerDown();
  void PointerUp();

  void update() override;
};

class rpgthrow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Spwanpoint;  // pose and forward axis of the launch
  engine::Ref<engine::SceneObject> grenadepr;   // the rocket template, with a rigid body
  float throwforce = 200;                       // launch speed along the forward axis
  engine::Ref<engine::SceneObject> man;         // carried, not read
  engine::Ref<engine::SceneObject> Rg;          // shown while RpgN is above 0
  float RpgN = 0;                               // Rg shows while above 0; nothing changes it
  engine::Ref<engine::SceneObject> rpc;         // carries the rocket counter
  float hi = 1;                                 // rockets per launch
  engine::Ref<engine::SceneObject> idj;         // carries the ThirdPersonCamera
  engine::Ref<engine::SceneObject> player;      // the character: PlayerMovement and sound board

  // Does not check the counter: its button hides when the count is zero.
  void launch();

  void update() override;
};

// `grenadethrow` and `rpgthrow`.
void registerThrowableTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
