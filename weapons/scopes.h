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
  bool isak = false;
  bool ismfour = false;
  bool ism4ca = false;
  bool issg = false;
  bool issn = false;
  engine::Ref<engine::SceneObject> aks;  // scope models
  engine::Ref<engine::SceneObject> m4s;
  engine::Ref<engine::SceneObject> m4cs;
  engine::Ref<engine::SceneObject> sgs;
  engine::Ref<engine::SceneObject> sns;
  engine::Ref<engine::SceneObject> aksd;  // iron-sight models
  engine::Ref<engine::SceneObject> m4sd;
  engine::Ref<engine::SceneObject> m4csd;
  engine::Ref<engine::SceneObject> sgsd;
  engine::Ref<engine::SceneObject> snsd;
  bool haspickedupakscope = false;
  bool haspickedupm4ascope = false;
  bool haspickedupm4cscope = false;
  bool haspickedupsgscope = false;
  bool haspickedupsnscope = false;
  engine::Ref<engine::SceneObject> maincam;  // carries the ThirdPersonCamera
  bool scopeison = false;                    // the camera looks through the scope
  engine::Ref<engine::ParticleSystem> muzzleflash;
  engine::Ref<engine::SceneObject> emptyCase;  // template with a rigid body
  engine::Ref<engine::SceneObject> caseSpawnPoint;
  float bulletEjectingSpeed = 0;
  engine::Ref<engine::SceneObject> hobe;  // carries the animation-set switch
  bool hokene = false;                    // extra case and flash on every shot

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

}  // namespace isledrop
