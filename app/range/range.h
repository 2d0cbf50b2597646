#pragma once
// What a run of a scene with the player's weapons reports: the score and economy, the match
// counters, the deaths each branch of the health tick handled, each weapon's shots and ammo,
// and the sounds played.
#include "app/summary.h"

namespace isledrop {
class WeaponBase;
}

namespace app {

// What a weapon's rows start with: its name as a key ("m4a1"), else its object's.
std::string weaponKey(const isledrop::WeaponBase& weapon);

// Adds nothing to a scene without a WeaponBase.
void summarizeRange(const engine::Scene& scene, Summary& summary);

}  // namespace app
