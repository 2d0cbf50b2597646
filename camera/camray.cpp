/*
 * Casts a ray along this object's forward axis each frame and branches on the tag of what it
 * meets. start and update share castAhead and isEnemy, while setHitEffect passes the outcome on by
 * overwriting each weapon's hitParticle, so an effect set on a weapon itself lasts only until
 * update next hits something.
 */
#include "camera/camray.h"

#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "weapons/weapon_base.h"

namespace isledrop {

using engine::setActive;

namespace {
bool isEnemy(const engine::RayHit& hit) { return hit.tag() == "Enemy"; }
}  // namespace

bool camray::castAhead(engine::RayHit& hit) const {
  return engine::Physics::raycast(scene(), transform().position(), transform().forward(), hit);
}

void camray::start() {
  engine::RayHit hit;
  if (castAhead(hit)) setActive(im, isEnemy(hit));
}

void camray::update() {
  engine::RayHit hit;
  if (!castAhead(hit)) return;
  if (isEnemy(hit)) {
    setActive(im, true);
    target = hit.object;
    // This aims at the enemy's origin, not at the point hit. castAhead reads the same transform,
    // so the next ray sets out along the turned direction.
    transform().lookAt(hit.object->transform().position());
    setHitEffect(blood);
  } else {
    setActive(im, false);
    setHitEffect(hitspark);
  }
}

void camray::setHitEffect(const engine::Ref<engine::SceneObject>& effect) {
  // The list holds pointers so that no Ref is copied; a slot where componentOn finds no WeaponBase
  // is skipped.
  for (const auto* weapon : {&ak, &bk, &ck, &dk, &ek})
    if (auto* gun = engine::componentOn<WeaponBase>(*weapon)) gun->hitParticle = effect;
}

void registerCamrayTypes(engine::TypeRegistry& registry) {
  registry.add<camray>("camray")
      .field("im", &camray::im, "the aim marker, shown while an enemy is aimed at")
      .field("target", &camray::target, "the last enemy aimed at")
      .field("ak", &camray::ak, "the first of the player's weapons (WeaponBase)")
      .field("bk", &camray::bk, "the second weapon")
      .field("ck", &camray::ck, "the third weapon")
      .field("dk", &camray::dk, "the fourth weapon")
      .field("ek", &camray::ek, "the fifth weapon")
      .field("blood", &camray::blood, "template: the weapons' hit effect on an enemy")
      .field("hitspark", &camray::hitspark, "template: the weapons' hit effect elsewhere");
}

}  // namespace isledrop
