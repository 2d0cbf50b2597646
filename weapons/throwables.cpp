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

void grenadethrow::update() { engine::setActive(Gb, grenaden > 0); }

void grenadethrow::launch() {
  launchProjectile(scene(), grenadepr, Spwanpoint, throwforce);
  if (auto* animator = componentOn<engine::Animator>(man)) animator->play("gt");
  if (auto* board = componentOn<soundfilesmanage>(man)) board->grenadethrowsound();
}

void grenadethrow::rpggf() {
  if (auto* counter = componentOn<grenadevalue>(rpf)) counter->gv -= hi;
}

void grenadethrow::PointerDown() { engine::setActive(gnshowoff, true); }
void grenadethrow::PointerUp() { engine::setActive(gnshowoff, false); }

void rpgthrow::update() { engine::setActive(Rg, RpgN > 0); }

void rpgthrow::launch() {
  launchProjectile(scene(), grenadepr, Spwanpoint, throwforce);
  if (auto* counter = componentOn<grenadevalue>(rpc)) counter->gv -= hi;
  if (auto* camera = componentOn<ThirdPersonCamera>(idj)) camera->cam1();  // normal view, scope off
  if (auto* movement = componentOn<PlayerMovement>(player)) movement->normalspeed();
  if (auto* board = componentOn<soundfilesmanage>(player)) board->rpgsound();
}

}  // namespace isledrop
