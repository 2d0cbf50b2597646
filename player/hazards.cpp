/*
 * Scrolls a water texture in fixed steps and takes health from what enters two triggers: 500 from
 * a playerhealth touching the water, 200 from a HealthManager struck by a driven car. Both hits
 * write `health` directly and then report the value that remains, so the subtraction has to come
 * before the report.
 */
#include "player/hazards.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/effects/renderer.h"
#include "platform/physics/colliders.h"
#include "player/playerhealth.h"
#include "vehicles/carente.h"

namespace isledrop {

namespace {

// The water scrolls a copy of its own: every other renderer drawn with the same material
// keeps still.
engine::Material* ownMaterialOf(const engine::Component& c) {
  auto* r = c.getComponent<engine::Renderer>();
  return r ? r->ownMaterial() : nullptr;
}

}  // namespace

void wateranim::start() {
  // The scroll goes on from the offset the material already has; starting at 0 would make the
  // texture jump on the first step.
  if (const engine::Material* m = ownMaterialOf(*this)) {
    curx = m->textureOffset.x;
    cury = m->textureOffset.y;
  }
}

void wateranim::fixedUpdate() {
  const float step = time().deltaTime();
  // At the default speed of 0.1, a step of 0.02 s adds 0.002, so one full texture width takes ten
  // seconds.
  curx += step * speedx;
  cury += step * speedy;
  if (engine::Material* m = ownMaterialOf(*this)) m->textureOffset = {curx, cury};
}

// Far more than the maximum: the player's next tick finds the death.
void wateranim::onTriggerEnter(engine::Collider& other) {
  if (other.tag() != "Player") return;
  if (auto* h = other.object().getComponent<playerhealth>()) {
    // A health of 100 becomes -400. ApplyDamage is bypassed, so neither damageFactor nor referer
    // has a say.
    h->health -= 500;
    reportDamage(*h, 500, h->health, &object());
  }
}

void ccc::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject* carObject = car.get();
  if (other.tag() != "Enemy" || !carObject) return;
  // Looked up at each contact, so the flag is the one in force at the moment of the hit.
  const carente* driven = carObject->getComponent<carente>();
  if (!driven || !driven->sgdamage) return;
  if (auto* h = other.object().getComponent<HealthManager>()) {
    h->health -= 200;
    reportDamage(*h, 200, h->health, carObject);
  }
}

void registerHazardTypes(engine::TypeRegistry& registry) {
  registry.add<wateranim>("wateranim")
      .field("speedx", &wateranim::speedx, "scroll along x, texture widths per second")
      .field("speedy", &wateranim::speedy, "scroll along y, texture heights per second")
      .field("curx", &wateranim::curx, "the texture offset's x; grows without bound, the texture repeats")
      .field("cury", &wateranim::cury, "the texture offset's y");
  registry.add<ccc>("ccc").field("car", &ccc::car, "carries the carente whose driving flag arms the bumper");
}

}  // namespace isledrop
