#pragma once
// The scope and iron-sight component on "sandi". It knows which of the five battle weapons is
// held and whose scope has been picked up; every frame it shows that weapon's scope or
// iron-sight model and, while the scope view is on, puts the camera in that scope's view.
// While `hokene` is set it adds one more case and muzzle flash to every shot.
#include "platform/core/component.h"

namespace engine {
class ParticleSystem;
}

namespace isledrop {

class scopesandironsigh : public engine::Component {
 public:
  // The held weapon; the weapon loot sets one and then calls its selection operation.
  bool isak = false;                       // the AK is held
  bool ismfour = false;                    // the M4A1 is held
  bool ism4ca = false;                     // the M4 carbine is held
  bool issg = false;                       // the shotgun is held
  bool issn = false;                       // the sniper rifle is held
  engine::Ref<engine::SceneObject> aks;    // the AK's scope model
  engine::Ref<engine::SceneObject> m4s;    // the M4A1's scope model
  engine::Ref<engine::SceneObject> m4cs;   // the M4 carbine's scope model
  engine::Ref<engine::SceneObject> sgs;    // the shotgun's scope model
  engine::Ref<engine::SceneObject> sns;    // the sniper rifle's scope model
  engine::Ref<engine::SceneObject> aksd;   // the AK's iron-sight model
  engine::Ref<engine::SceneObject> m4sd;   // the M4A1's iron-sight model
  engine::Ref<engine::SceneObject> m4csd;  // the M4 carbine's iron-sight model
  engine::Ref<engine::SceneObject> sgsd;   // the shotgun's iron-sight model
  engine::Ref<engine::SceneObject> snsd;   // the sniper rifle's iron-sight model
  // Set by the scope loot.
  bool haspickedupakscope = false;                  // the AK's scope has been picked up
  bool haspickedupm4ascope = false;                 // the M4A1's scope has been picked up
  bool haspickedupm4cscope = false;                 // the M4 carbine's scope has been picked up
  bool haspickedupsgscope = false;                  // the shotgun's scope has been picked up
  bool haspickedupsnscope = false;                  // the sniper rifle's scope has been picked up
  engine::Ref<engine::SceneObject> maincam;         // carries the ThirdPersonCamera
  bool scopeison = false;                           // the camera looks through the scope
  engine::Ref<engine::ParticleSystem> muzzleflash;  // the extra muzzle flash
  engine::Ref<engine::SceneObject> emptyCase;       // template of the extra case, with a rigid body
  engine::Ref<engine::SceneObject> caseSpawnPoint;  // where the extra case appears
  float bulletEjectingSpeed = 0;                    // speed of the extra case, m/s
  engine::Ref<engine::SceneObject> hobe;            // carries the animation-set switch
  bool hokene = false;                              // extra case and flash on every shot

  // Weapon selection: each clears the other four flags.
  void ak();
  void sn();
  void sg();
  void m4a();
  void m4c();
  // Run by the weapon at every shot with ammunition.
  void scopemechanic();
  void hoo();
  void hij() { hokene = true; }
  void hijn() { hokene = false; }

  void update() override;

 private:
  void showSights();
  void aimCamera();
};

void registerScopeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
