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

}  // namespace isledrop
