/*
 * Turns stance buttons and the fire control into changes of animation set, walking speed, sound
 * and button visibility. A stance change goes from jump to the overr on hobe, which checks the
 * index and swaps the set on the animator of the jump it refers to. The frame update refreshes
 * that animator from the model and applies the firing stance. The crouching and prone flags, set
 * by the button methods, decide whether firing may change the set.
 */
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
  // The comparison has to come before the swap; afterwards the two would be equal and no stance
  // event would be reported.
  const bool changes = animator.overrideController != set;
  animator.setOverride(set);
  if (changes) engine::report(animator, event::stance, {{"stance", set ? set->name : std::string("base")}});
}

}  // namespace

void overr::set(int value) {
  // The negative test comes first because the cast would turn -1 into a huge unsigned value. With
  // six entries, 0 to 5 pass and 6 is logged and ignored.
  if (value < 0 || static_cast<size_t>(value) >= overrideControllers.size()) {
    engine::log().warn("overr: no override controller {} (the list holds {})", value, overrideControllers.size());
    return;
  }
  jump* owner = overrider.get();
  if (!owner) return;
  if (engine::Animator* animator = owner->animator.get()) setAnimationSet(*animator, overrideControllers[value]);
}

void jump::update() {
  // With no model set, the animator already held is kept.
  if (ello.get()) animator = engine::componentOn<engine::Animator>(ello);
  // Crouching leaves before the firing checks, so a release of fire while crouched keeps atkaa
  // set, and the standing set is applied in the first update after crouchn. Lying prone delays it
  // in the same way.
  if (iscrouching) return;
  if (!isproning && firingg) setStance(stance::firing);
  if (!isproning && atkaa) {
    setStance(stance::standing);
    // Cleared after one use, so the standing set is not forced again on later frames.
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
  // From here update leaves the animation set alone until crouchn clears the flag.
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
  // The standing set goes in before "save" is asked for, so the state is requested under the new
  // set.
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

// Takes a set directly, bypassing the index list; an empty one is reported as "base".
void jump::ac(engine::Ref<engine::OverrideController> overrideController) {
  if (engine::Animator* a = animator.get()) setAnimationSet(*a, overrideController);
}

void jump::setStance(int index) {
  if (overr* sets = engine::componentOn<overr>(hobe)) sets->set(index);
}

void jump::playOnModel(const char* state) {
  if (auto* a = engine::componentOn<engine::Animator>(ello)) a->play(state);
}

// The caller picks the footstep method through a member pointer, so the lookup and the
// missing-component check live in one place. Without a footstep on the model there is no sound and
// the stance still changes.
void jump::playSound(void (footstep::*sound)()) {
  if (footstep* steps = engine::componentOn<footstep>(ello)) (steps->*sound)();
}

void jump::setSpeeds(void (PlayerMovement::*preset)()) {
  // The preset overwrites both speeds, for example 2 and 2 for crouching or 4 and 5 on standing
  // up.
  if (PlayerMovement* pm = engine::componentOn<PlayerMovement>(playemove)) (pm->*preset)();
}

void registerStanceTypes(engine::TypeRegistry& registry) {
  registry.add<overr>("overr")
      .field("overrideControllers", &overr::overrideControllers,
             "the stance table's six entries, in the index order above")
      .field("overrider", &overr::overrider, "the `jump` whose animator is swapped")
      .op("set", &overr::set);
  registry.add<jump>("jump")
      .field("jumpe", &jump::jumpe, "not read by the stances")
      .field("crouce", &jump::crouce, "not read by the stances")
      .field("pronee", &jump::pronee, "not read by the stances")
      .field("playemove", &jump::playemove, "carries the PlayerMovement whose speeds the stances set")
      .field("ANI", &jump::ANI, "not read by the stances")
      .field("animator", &jump::animator, "ello's, taken every frame: the one overr swaps")
      .field("crouchnbtn", &jump::crouchnbtn, "the stand-up-from-crouch button")
      .field("pronenbtn", &jump::pronenbtn, "the stand-up-from-prone button")
      .field("ello", &jump::ello, "the model: animator, footstep, character controller")
      .field("hobe", &jump::hobe, "carries the overr")
      .field("jumpforce", &jump::jumpforce, "metres per second of lift while jumpup is called")
      .field("isproning", &jump::isproning, "lying prone")
      .field("iscrouching", &jump::iscrouching, "crouching")
      .field("firing", &jump::firing, "not read by the stances")
      .field("firingg", &jump::firingg, "the fire control is held")
      .field("atkaa", &jump::atkaa, "firing has just ended: the standing set is due once")
      .op("jumps", &jump::jumps)
      .op("jumpup", &jump::jumpup)
      .op("jumpsn", &jump::jumpsn)
      .op("crouch", &jump::crouch)
      .op("prone", &jump::prone)
      .op("crouchn", &jump::crouchn)
      .op("pronen", &jump::pronen)
      .op("D1", &jump::D1)
      .op("D2", &jump::D2)
      .op("D3", &jump::D3)
      .op("D4", &jump::D4)
      .op("D5", &jump::D5)
      .op("ac", &jump::ac)
      .op("firig", &jump::firig)
      .op("firign", &jump::firign);
  registry.add<jum>("jum");
}

}  // namespace isledrop
