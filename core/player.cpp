/*
 * Polls the player's health every frame and, on the first frame it is dead, starts the dead-screen
 * routine and switches off the weapons and first-person controllers found from the player's object
 * down. start() has to take the health component first; without one, update() does nothing. The
 * fade then runs on its own over several frames, and the controller's hit handler works
 * independently of death.
 */
#include "core/player.h"

#include "core/components_by_name.h"
#include "core/health_manager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"

namespace isledrop {

using engine::setActive;

namespace {
// Weapons are matched by this type name, not by a C++ class, so the two must stay in step or death
// would leave them enabled.
constexpr std::string_view kWeapon = "WeaponBase";
}

void Player::start() {
  healthManager = getComponent<HealthManager>();
  deadScreen = scene().findPath("UI/InGameUI/DeadScreen");
}

void Player::update() {
  const HealthManager* h = healthManager.get();
  if (!h || !h->IsDead() || isDestroyed) return;
  // Set once and not cleared here, so later frames with a dead health do not start a second fade.
  isDestroyed = true;
  startRoutine(ShowDeadScreen());
  for (engine::Component* weapon : componentsOfTypeInChildren(object(), kWeapon)) DisableWeapon(weapon);
  for (auto* controller : object().getComponentsInChildren<engine::FirstPersonController>())
    DisableController(controller);
}

void Player::DisableWeapon(engine::Component* weapon) {
  // The type is checked again because this is also registered as an operation and may be given
  // some other component.
  if (weapon && isOfType(*weapon, kWeapon)) setFlag(*weapon, "isEnabled", false);
}

void Player::DisableController(engine::FirstPersonController* controller) {
  if (controller) controller->setEnabled(false);
}

engine::Routine Player::ShowDeadScreen() {
  setActive(last, true);
  setActive(deadScreen, true);
  setActive(all, false);
  engine::Ref<engine::Image> image = engine::componentOn<engine::Image>(deadScreen);
  // The screens are already switched by now, so a dead screen without an image skips only the
  // fade.
  if (!image) co_return;
  const engine::Color from = image->color;
  // Single-precision steps: alpha 0, 0.1, … 1.0 (the next sum passes 1.1), 0.1 s apart.
  for (float alpha = 0; alpha <= 1.1f; alpha += 0.1f) {
    // Fetched anew at each step, since the image may have gone during the wait; only its alpha
    // changes.
    if (engine::Image* i = image.get()) i->color = {from.r, from.g, from.b, alpha};
    co_await engine::seconds(0.1);
  }
}

// Ejected cartridge cases must never block the player.
void Player::onControllerHit(const engine::ControllerHit& hit) {
  if (hit.controller && hit.collider && hit.tag() == "BulletCase")
    engine::Physics::ignoreCollision(*hit.controller, *hit.collider);
}

void registerSurvivalPlayerTypes(engine::TypeRegistry& registry) {
  registry.add<Player>("Player")
      .field("healthManager", &Player::healthManager, "the player's own, taken before the first frame")
      .field("isDestroyed", &Player::isDestroyed, "the death has been handled")
      .field("deadScreen", &Player::deadScreen, "\"UI/InGameUI/DeadScreen\", faded in at death")
      .field("all", &Player::all, "the in-game interface, hidden at death")
      .field("last", &Player::last, "shown at death")
      .op("DisableWeapon", &Player::DisableWeapon)
      .op("DisableController", &Player::DisableController)
      .op("ShowDeadScreen", &Player::ShowDeadScreen);
}

}  // namespace isledrop
