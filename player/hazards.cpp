#include "player/hazards.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/effects/renderer.h"
#include "platform/physics/colliders.h"
#include "vehicles/carente.h"
#include "player/playerhealth.h"

namespace isledrop {

namespace {

engine::Material* materialOf(const engine::Component& c) {
  const auto* r = c.getComponent<engine::Renderer>();
  return r ? r->material.get() : nullptr;
}

}  // namespace

void wateranim::start() {
  if (const engine::Material* m = materialOf(*this)) {
    curx = m->textureOffset.x;
    cury = m->textureOffset.y;
  }
}

void wateranim::fixedUpdate() {
  const float step = time().deltaTime();
  curx += step * speedx;
  cury += step * speedy;
  if (engine::Material* m = materialOf(*this)) m->textureOffset = {curx, cury};
}

// Far more than the maximum: the player's next tick finds the death.
void wateranim::onTriggerEnter(engine::Collider& other) {
  if (other.tag() != "Player") return;
  if (auto* h = other.object().getComponent<playerhealth>()) {
    h->health -= 500;
    reportDamage(*h, 500, h->health, &object());
  }
}

void ccc::onTriggerEnter(engine::Collider& other) {
  const engine::SceneObject* carObject = car.get();
  if (other.tag() != "Enemy" || !carObject) return;
  const carente* driven = carObject->getComponent<carente>();
  if (!driven || !driven->sgdamage) return;
  if (auto* h = other.object().getComponent<HealthManager>()) {
    h->health -= 200;
    reportDamage(*h, 200, h->health, carObject);
  }
}

}  // namespace isledrop
