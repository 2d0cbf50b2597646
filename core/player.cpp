#include "core/player.h"

#include <string_view>

#include "core/health_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"

namespace isledrop {

namespace {

// The weapon and the first-person controller sit in layers above this one; the handler knows
// them by their schema names, so the combat core does not depend on them.
constexpr std::string_view kWeapon = "WeaponBase";
constexpr std::string_view kFirstPersonController = "FirstPersonController";

bool isA(const engine::Component& c, std::string_view typeName) {
  const engine::TypeInfo* t = engine::types().find(typeName);
  return t && c.type().isA(*t);
}

void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* p = o.get()) p->setActive(on);
}

}  // namespace

void Player::start() {
  healthManager = getComponent<HealthManager>();
  deadScreen = scene().findPath("UI/InGameUI/DeadScreen");
}

void Player::update() {
  const HealthManager* h = healthManager.get();
  if (!h || !h->IsDead() || isDestroyed) return;
  isDestroyed = true;
  startRoutine(ShowDeadScreen());
  for (engine::Component* c : object().getComponentsInChildren<engine::Component>()) {
    if (isA(*c, kWeapon)) DisableWeapon(c);
    if (isA(*c, kFirstPersonController)) DisableController(c);
  }
}

void Player::DisableWeapon(engine::Component* weapon) {
  if (!weapon) return;
  const engine::FieldInfo* f = weapon->type().field("isEnabled");
  if (f && f->type.kind == engine::FieldKind::Bool) *static_cast<bool*>(f->address(*weapon)) = false;
}

void Player::DisableController(engine::Component* controller) {
  if (controller) controller->setEnabled(false);
}

engine::Routine Player::ShowDeadScreen() {
  setActive(last, true);
  setActive(deadScreen, true);
  setActive(all, false);
  engine::Ref<engine::Image> image = deadScreen ? deadScreen->getComponent<engine::Image>() : nullptr;
  if (!image) co_return;
  const engine::Color from = image->color;
  // Single-precision steps: alpha 0, 0.1, … 1.0 (the next sum passes 1.1), 0.1 s apart.
  for (float alpha = 0; alpha <= 1.1f; alpha += 0.1f) {
    if (engine::Image* i = image.get()) i->color = {from.r, from.g, from.b, alpha};
    co_await engine::seconds(0.1);
  }
}

// Ejected cartridge cases must never block the player.
void Player::onControllerHit(const engine::ControllerHit& hit) {
  if (hit.controller && hit.collider && hit.tag() == "BulletCase")
    engine::Physics::ignoreCollision(*hit.controller, *hit.collider);
}

}  // namespace isledrop
