/*
 * Sends the shot and hit events of a gun, both under the gun's resolved name so that they can be
 * matched.
 */
#include "weapons/shot_events.h"

#include "core/game_events.h"
#include "platform/core/object.h"
#include "weapons/firearm.h"

namespace isledrop {
namespace {

// The view borrows the gun's own string without copying it, so it must be used before the gun is
// renamed or destroyed.
std::string_view nameOf(const Firearm& gun) {
  return gun.weaponName.empty() ? std::string_view(gun.object().name) : std::string_view(gun.weaponName);
}

}  // namespace

void reportShot(const Firearm& gun, const engine::SceneObject* shooter) {
  engine::report(gun, event::shot, {{"weapon", nameOf(gun)}, {"shooter", shooter}});
}

void reportHit(const Firearm& gun, const engine::SceneObject* shooter, const engine::SceneObject& target,
               std::string_view part, float damage) {
  engine::report(
      gun, event::hit,
      {{"weapon", nameOf(gun)}, {"shooter", shooter}, {"target", &target}, {"part", part}, {"damage", damage}});
}

}  // namespace isledrop
