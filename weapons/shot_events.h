#pragma once
// The shot and hit reports every gun makes, the player's and the bots' alike (the kinds are in
// core/game_events.h). A gun is named by its weaponName, else by its object's name.
#include <string_view>

namespace engine {
class SceneObject;
struct RayHit;
}  // namespace engine

namespace isledrop {

class Firearm;

void reportShot(const Firearm& gun, const engine::SceneObject* shooter);
// `part` is kHead or kBody; `damage` is all the hit took, a head's bonus included.
void reportHit(const Firearm& gun, const engine::SceneObject* shooter, const engine::SceneObject& target,
               std::string_view part, float damage);

}  // namespace isledrop
