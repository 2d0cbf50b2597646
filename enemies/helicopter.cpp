/*
 * Steps two per-frame behaviours that share no state. One turns its three route flags into an
 * index, hands that to flyRoute and stores the index that comes back; the other faces the player
 * and counts down to a rocket. A launch can come from the countdown or through the registered
 * operation, and both restart the countdown.
 */
#include "enemies/helicopter.h"

#include <array>

#include "core/soundfilesmanage.h"
#include "enemies/route_flight.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "weapons/launch.h"

namespace isledrop {

namespace {
constexpr float kRocketEvery = 10;  // seconds
}  // namespace

void helicopterroutes::update() {
  cc = getComponent<engine::CharacterController>();
  // The order has to match leg() and setLeg(): index 0 is `firsttarget`, 2 is `thirdtarget`.
  const std::array<const engine::SceneObject*, 3> route{firsttarget.get(), secondtarget.get(), thirdtarget.get()};
  setLeg(flyRoute(transform(), cc.get(), route, leg(), helispeed, time().deltaTime()));
}

int helicopterroutes::leg() const {
  // With several flags set the earliest wins; the setLeg call that follows in the same frame
  // leaves one flag at most.
  if (first) return 0;
  if (second) return 1;
  return third ? 2 : -1;
}

void helicopterroutes::setLeg(int leg) {
  // An index outside 0 to 2, such as -1, clears all three flags, and leg() then gives -1 on the
  // next frame.
  first = leg == 0;
  second = leg == 1;
  third = leg == 2;
}

void heliattack::update() {
  // Turned before the launch below, so a rocket leaves along this frame's facing.
  if (const engine::SceneObject* target = player.get()) transform().lookAt(target->transform().position());
  attacktimer -= time().deltaTime();
  if (attacktimer > 0) return;
  launchRPG();
  // Set to the full interval instead of added to the remainder: a frame that ends at -0.02 still
  // waits 10 seconds.
  attacktimer = kRocketEvery;
}

void heliattack::launchRPG() {
  launchProjectile(scene(), show, &object(), launchforce);
  if (const engine::SceneObject* effect = particleeffect.get())
    scene().instantiate(*effect, transform().position(), transform().rotation());
  if (auto* board = engine::componentOn<soundfilesmanage>(player)) board->rpgsound();
  // Restarted here as well, so a launch called from outside update() also puts off the timed one.
  attacktimer = kRocketEvery;
}

void registerHelicopterTypes(engine::TypeRegistry& registry) {
  registry.add<helicopterroutes>("helicopterroutes")
      .field("firsttarget", &helicopterroutes::firsttarget, "the route's first point")
      .field("secondtarget", &helicopterroutes::secondtarget, "the route's second point")
      .field("thirdtarget", &helicopterroutes::thirdtarget, "the route's third point, then the first again")
      .field("cc", &helicopterroutes::cc, "its own, taken every frame: what flies")
      .field("first", &helicopterroutes::first, "flying to firsttarget")
      .field("second", &helicopterroutes::second, "flying to secondtarget")
      .field("third", &helicopterroutes::third, "flying to thirdtarget")
      .field("helispeed", &helicopterroutes::helispeed, "units per second, on top of one unit per frame");
  registry.add<heliattack>("heliattack")
      .field("player", &heliattack::player, "faced every frame; its sound board plays the launch")
      .field("attacktimer", &heliattack::attacktimer, "seconds to the next rocket")
      .field("rpg", &heliattack::rpg, "template; carried, not read")
      .field("particleeffect", &heliattack::particleeffect, "template: the launch effect, cloned at the gun")
      .field("show", &heliattack::show, "template: the rocket, with a rigid body")
      .field("launchforce", &heliattack::launchforce, "units per second the rocket leaves at, whatever its mass")
      .op("launchRPG", &heliattack::launchRPG);
}

}  // namespace isledrop
