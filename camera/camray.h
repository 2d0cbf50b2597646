#pragma once
// The aim ray straight ahead from the view. On an enemy it shows the aim marker, locks on
// (turns to the enemy) and makes the player's five weapons leave blood at their hits; on
// anything else it hides the marker and makes them leave sparks. A ray into the open changes
// nothing, so the marker and the weapons keep their last state.
#include "platform/core/component.h"

namespace engine {
struct RayHit;
}

namespace isledrop {

class camray : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> im;        // the aim marker, shown while an enemy is aimed at
  engine::Ref<engine::SceneObject> target;    // the last enemy aimed at
  engine::Ref<engine::SceneObject> ak;        // the first of the player's weapons (WeaponBase)
  engine::Ref<engine::SceneObject> bk;        // the second weapon
  engine::Ref<engine::SceneObject> ck;        // the third weapon
  engine::Ref<engine::SceneObject> dk;        // the fourth weapon
  engine::Ref<engine::SceneObject> ek;        // the fifth weapon
  engine::Ref<engine::SceneObject> blood;     // template: the weapons' hit effect on an enemy
  engine::Ref<engine::SceneObject> hitspark;  // template: the weapons' hit effect elsewhere

  // The first cast only shows or hides the marker.
  void start() override;
  void update() override;

 private:
  bool castAhead(engine::RayHit& hit) const;
  void setHitEffect(const engine::Ref<engine::SceneObject>& effect);
};

void registerCamrayTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
