#include "player/stances.h"

#include "core/game_events.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "player/footstep.h"
#include "player/playermovement.h"

namespace isledrop {
namespace {

// Swaps the animation set; only a new set is a stance change (the firing stance is set again
// every frame while the trigger is held).
void setAnimationSet(engine::Animator& animator, const engine::Ref<engine::OverrideController>& set) {
  const bool changes = animator.overrideController != set;
  animator.setOverride(set);
  if (changes) engine::report(animator, event::stance, {{"stance", set ? set->name : std::string("base")}});
}

}  // namespace

void overr::set(int value) {
  if (value < 0 || static_cast<size_t>(value) >= overrideControllers.size()) {
    engine::log().warn("overr: no override controller {} (the list holds {})", value, overrideControllers.size());
    return;
  }
  jump* owner = overrider.get();
  if (!owner) return;
  if (engine::Animator* animator = owner->animator.get()) setAnimationSet(*animator, overrideControllers[value]);
}

void jump::update() {
  if (ello.get()) animator = engine::componentOn<engine::Animator>(ello);
  if (iscrouching) return;
  if (!isproning && firingg) setStance(stance::firing);
  if (!isproning && atkaa) {
    setStance(stance::standing);
    atkaa = false;
  }
}

void jump::jumps() {
  playOnModel("Jump1");
  playSound(&footstep::jumpsound);
}

void jump::jumpup() {
  if (auto* cc = engine::componentOn<engine::CharacterController>(ello))
    cc->move(transform().up() * jumpforce * time().deltaTime());
}

void jump::crouch() {
  setStance(stance::crouching);
  setSpeeds(&PlayerMovement::crouchspeed);
  engine::setActive(crouchnbtn, true);
  playSound(&footstep::crouchsound);
  iscrouching = true;
}

void jump::prone() {
  setStance(stance::prone);
  setSpeeds(&PlayerMovement::pronespeed);
  engine::setActive(pronenbtn, true);
  playSound(&footstep::pronesound);
  isproning = true;
}

void jump::crouchn() {
  setStance(stance::standing);
  playOnModel("save");
  setSpeeds(&PlayerMovement::normalspeed);
  engine::setActive(crouchnbtn, false);
  playSound(&footstep::crouchsound);
  iscrouching = false;
}

void jump::pronen() {
  setStance(stance::standing);
  setSpeeds(&PlayerMovement::normalspeed);
  playOnModel("save");
  engine::setActive(pronenbtn, false);
  playSound(&footstep::pronesound);
  isproning = false;
}

void jump::ac(engine::Ref<engine::OverrideController> overrideController) {
  if (engine::Animator* a = animator.get()) setAnimationSet(*a, overrideController);
}

void jump::setStance(int index) {
  if (overr* sets = engine::componentOn<overr>(hobe)) sets->set(index);
}

void jump::playOnModel(const char* state) {
  if (auto* a = engine::componentOn<engine::Animator>(ello)) a->play(state);
}

void jump::playSound(void (footstep::*sound)()) {
  if (footstep* steps = engine::componentOn<footstep>(ello)) (steps->*sound)();
}

void jump::setSpeeds(void (PlayerMovement::*preset)()) {
  if (PlayerMovement* pm = engine::componentOn<PlayerMovement>(playemove)) (pm->*preset)();
}

}  // namespace isledrop
