#pragma once
// The scope and iron-sight component on "sandi". For now it holds what every shot of the
// player's weapon asks of it: while `hokene` is set, one more case and muzzle flash per shot.
#include "platform/core/component.h"

namespace engine {
class ParticleSystem;
}

namespace isledrop {

class scopesandironsigh : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> muzzleflash;
  engine::Ref<engine::SceneObject> emptyCase;  // template with a rigid body
  engine::Ref<engine::SceneObject> caseSpawnPoint;
  float bulletEjectingSpeed = 0;
  bool hokene = false;  // extra case and flash on every shot
  bool scopeison = false;  // the camera looks through the scope

  // Run by the weapon at every shot with ammunition.
  void scopemechanic();
};

}  // namespace isledrop
