/*
 * Turns the free fall into the glide. Two ways lead to `paradeploy`: its op, for the button, and
 * the player entering `para`'s own trigger. `start` must have filled `fc` before either, or the
 * free fall's forward control is left running. The deploy keeps no flag for an open parachute; it
 * writes fixed states, so it can run from the button and again from the trigger. `parabtnopener`
 * works apart from it and opens nothing.
 */
#include "skydrop/parachute.h"

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/physics/colliders.h"
#include "player/playermovement.h"
#include "player/stances.h"
#include "skydrop/forward_controls.h"

namespace isledrop {

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void parabtnopener::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == kPlayerTag) engine::setActive(parabtn, true);
}

// When `man` has no `fallingcontrol`, `fc` stays empty and the deploy passes over that step.
void para::start() { fc = engine::componentOn<fallingcontrol>(man); }

void para::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == kPlayerTag) paradeploy();
}

void para::paradeploy() {
  engine::setActive(gun, true);
  if (overr* sets = engine::componentOn<overr>(hobe)) sets->set(stance::parachute);
  // Hiding the button `dc` would not be enough: `parasprinting` may still be true if the player
  // holds it at this moment, so the component itself is disabled.
  if (fallingcontrol* freeFall = fc.get()) freeFall->setEnabled(false);
  engine::setActive(btn, false);
  engine::setActive(parabtn, true);
  engine::setActive(pc, true);
  engine::setActive(dc, false);
  slowTheCharacter();
  if (engine::Animator* animator = engine::componentOn<engine::Animator>(man)) animator->play("jhang");
  engine::setActive(paradepbtn, false);
  engine::setActive(paratrig, false);
  engine::setActive(fallingsoundcontainer, false);
}

// The parachute's hang, the free look let go, and the glide's speeds.
void para::slowTheCharacter() {
  PlayerMovement* movement = engine::componentOn<PlayerMovement>(man);
  // Without a `PlayerMovement` only the speeds are skipped; the deploy goes on to the pose and the
  // remaining objects.
  if (!movement) return;
  movement->hoyegel();
  movement->PointerUp();
  movement->paraspeed();
}

void registerParachuteTypes(engine::TypeRegistry& registry) {
  registry.add<parabtnopener>("parabtnopener")
      .field("parabtn", &parabtnopener::parabtn, "the parachute button to show");
  registry.add<para>("para")
      .field("gun", &para::gun, "the open parachute, shown on deploy")
      .field("man", &para::man, "the player character: its walking and its animator")
      .field("fc", &para::fc, "man's, taken before the first frame; stopped on deploy")
      .field("btn", &para::btn, "hidden on deploy")
      .field("parabtn", &para::parabtn, "shown on deploy")
      .field("pc", &para::pc, "the parachute's forward button, shown on deploy")
      .field("dc", &para::dc, "the free fall's forward button, hidden on deploy")
      .field("pm", &para::pm, "not read by the deploy")
      .field("gv", &para::gv, "not read by the deploy")
      .field("parafl", &para::parafl, "not read by the deploy")
      .field("hobe", &para::hobe, "carries the character's overr")
      .field("paradepbtn", &para::paradepbtn, "hidden on deploy")
      .field("paratrig", &para::paratrig, "hidden on deploy")
      .field("fallingsoundcontainer", &para::fallingsoundcontainer, "the free-fall wind, switched off on deploy")
      .op("paradeploy", &para::paradeploy);
}

}  // namespace isledrop
