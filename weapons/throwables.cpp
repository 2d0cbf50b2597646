/*
 * Carries out the player's grenade and rocket launches and keeps their buttons in step with the
 * counts. Each launch throws the template first, then passes the side effects to components on
 * other objects: animation, sound, camera, walking speed and the counter. Each of these components
 * is looked up at the call and skipped when absent, so a missing one does not stop the later
 * steps.
 */
#include "weapons/throwables.h"

#include "camera/third_person_camera.h"
#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "player/playermovement.h"
#include "weapons/item_counters.h"
#include "weapons/launch.h"

namespace isledrop {

using engine::componentOn;

// The test is strict, so a count of exactly 0 hides the button.
void grenadethrow::update() { engine::setActive(Gb, grenaden > 0); }

// Leaves both `grenaden` and the counter alone; lowering `gv` is a separate operation, `rpggf`.
void grenadethrow::launch() {
  launchProjectile(scene(), grenadepr, Spwanpoint, throwforce);
  if (auto* animator = componentOn<engine::Animator>(man)) animator->play("gt");
  if (auto* board = componentOn<soundfilesmanage>(man)) board->grenadethrowsound();
}

// `hi` is 0 by default, so this takes nothing off until the field is set; with 1, a `gv` of 3
// becomes 2.
void grenadethrow::rpggf() {
  if (auto* counter = componentOn<grenadevalue>(rpf)) counter->gv -= hi;
}

void grenadethrow::PointerDown() { engine::setActive(gnshowoff, true); }
void grenadethrow::PointerUp() { engine::setActive(gnshowoff, false); }

void rpgthrow::update() { engine::setActive(Rg, RpgN > 0); }

// Unlike the grenade's launch, this lowers its counter itself, by `hi` per call.
void rpgthrow::launch() {
  launchProjectile(scene(), grenadepr, Spwanpoint, throwforce);
  if (auto* counter = componentOn<grenadevalue>(rpc)) counter->gv -= hi;
  if (auto* camera = componentOn<ThirdPersonCamera>(idj)) camera->cam1();  // normal view, scope off
  if (auto* movement = componentOn<PlayerMovement>(player)) movement->normalspeed();
  if (auto* board = componentOn<soundfilesmanage>(player)) board->rpgsound();
}

// The registered names are plain strings, so renaming a member in C++ does not change them.
void registerThrowableTypes(engine::TypeRegistry& registry) {
  registry.add<grenadethrow>("grenadethrow")
      .field("Spwanpoint", &grenadethrow::Spwanpoint, "pose and forward axis of the throw")
      .field("grenadepr", &grenadethrow::grenadepr, "the grenade template, with a rigid body")
      .field("throwforce", &grenadethrow::throwforce, "launch speed along the forward axis")
      .field("man", &grenadethrow::man, "the character: animator and sound board")
      .field("Gb", &grenadethrow::Gb, "the grenade button")
      .field("grenaden", &grenadethrow::grenaden, "Gb shows while above 0; nothing changes it")
      .field("rpf", &grenadethrow::rpf, "carries the grenadevalue that rpggf lowers")
      .field("hi", &grenadethrow::hi, "what rpggf takes off that counter")
      .field("gnshowoff", &grenadethrow::gnshowoff, "shown while the grenade button is held")
      .op("launch", &grenadethrow::launch)
      .op("rpggf", &grenadethrow::rpggf)
      .op("PointerDown", &grenadethrow::PointerDown)
      .op("PointerUp", &grenadethrow::PointerUp);
  registry.add<rpgthrow>("rpgthrow")
      .field("Spwanpoint", &rpgthrow::Spwanpoint, "pose and forward axis of the launch")
      .field("grenadepr", &rpgthrow::grenadepr, "the rocket template, with a rigid body")
      .field("throwforce", &rpgthrow::throwforce, "launch speed along the forward axis")
      .field("man", &rpgthrow::man, "carried, not read")
      .field("Rg", &rpgthrow::Rg, "shown while RpgN is above 0")
      .field("RpgN", &rpgthrow::RpgN, "Rg shows while above 0; nothing changes it")
      .field("rpc", &rpgthrow::rpc, "carries the rocket counter")
      .field("hi", &rpgthrow::hi, "rockets per launch")
      .field("idj", &rpgthrow::idj, "carries the ThirdPersonCamera")
      .field("player", &rpgthrow::player, "the character: PlayerMovement and sound board")
      .op("launch", &rpgthrow::launch);
}

}  // namespace isledrop
