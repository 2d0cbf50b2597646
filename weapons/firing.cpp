#include "weapons/firing.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "player/playermovement.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {
const engine::Name kMakeFireVariableTrue("makeFireVariableTrue");
const engine::Name kShoot("shoot");
const engine::Name kShake("shake");
}  // namespace

void Firing::pointerDown() {
  isFiring = true;
  stopFiring = false;
}

void Firing::pointerUp() {
  isFiring = false;
  stopFiring = true;
}

// A re-arm already pending still arms the button after a release: one last shot may follow.
void Firing::makeFireVariableTrue() { isFiring = true; }

// One pending re-arm at most: a press during the wait would otherwise start a second chain
// of re-arms that doubles the button's rate for as long as it is held.
void Firing::makeFireVariableFalse() {
  isFiring = false;
  if (!stopFiring && !isInvoking(kMakeFireVariableTrue)) invoke(kMakeFireVariableTrue, FireRATE);
}

void Firing::update() {
  if (isFiring) {
    makeFireVariableFalse();
    const auto* movement = engine::componentOn<PlayerMovement>(man);
    if (movement && !movement->animhikk)
      if (auto* animator = engine::componentOn<engine::Animator>(man)) animator->play("fire");
    if (auto* gun = engine::componentOn<WeaponBase>(bot)) gun->shoot();
    // The camera shake is found by its operation, so any shaker on the holder answers.
    if (engine::SceneObject* holder = gunscopepe.get()) holder->sendMessage(kShake);
  }
  once = true;
}

void fire::PointerDown() {
  stopfiring = false;
  sprinting = true;
}

void fire::PointerUp() {
  sprinting = false;
  stopfiring = true;
}

void fire::shoot() { sprinting = true; }

// As with `Firing`, one pending pulse at most.
void fire::shootnot() {
  sprinting = false;
  if (!stopfiring && !isInvoking(kShoot)) invoke(kShoot, 1);
}

void fire::scopefire() {
  setActive(bf, true);
  setActive(bs, true);
}

void fire::scopefiren() {
  setActive(bf, false);
  setActive(bs, false);
}

void fire::update() {
  if (sprinting) shootnot();
}

void registerFiringTypes(engine::TypeRegistry& registry) {
  registry.add<Firing>("Firing")
      .field("isFiring", &Firing::isFiring, "a shot in the next frame")
      .field("stopFiring", &Firing::stopFiring, "released: no further re-arm")
      .field("man", &Firing::man, "the character: PlayerMovement and animator")
      .field("bot", &Firing::bot, "the weapon: WeaponBase")
      .field("FireRATE", &Firing::FireRATE, "seconds from a shot until the button re-arms")
      .field("gunscopepe", &Firing::gunscopepe, "carries the camera shake")
      .field("animhik", &Firing::animhik, "the movement's copy of its moving flag; not read")
      .field("hobe", &Firing::hobe, "carried, not read")
      .field("once", &Firing::once, "true again after every frame; not read")
      .field("sandi", &Firing::sandi, "carried, not read")
      .field("ismoving", &Firing::ismoving, "carried, not read")
      .op("pointerDown", &Firing::pointerDown)
      .op("pointerUp", &Firing::pointerUp)
      .op("makeFireVariableTrue", &Firing::makeFireVariableTrue)
      .op("makeFireVariableFalse", &Firing::makeFireVariableFalse);
  registry.add<fire>("fire")
      .field("sprinting", &fire::sprinting, "true for one frame each second while held")
      .field("bf", &fire::bf, "the first scope-fire indicator")
      .field("bs", &fire::bs, "the second scope-fire indicator")
      .field("stopfiring", &fire::stopfiring, "released: no further pulse")
      .op("PointerDown", &fire::PointerDown)
      .op("PointerUp", &fire::PointerUp)
      .op("shoot", &fire::shoot)
      .op("shootnot", &fire::shootnot)
      .op("scopefire", &fire::scopefire)
      .op("scopefiren", &fire::scopefiren);
}

}  // namespace isledrop
