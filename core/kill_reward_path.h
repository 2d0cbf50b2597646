#pragma once
// What a weapon runs when its hit leaves the target's health dead: one more on the score,
// then the target's KillReward, if it has one, paid to the shooter's economy.
#include "platform/core/handle.h"

namespace engine {
class SceneObject;
}

namespace isledrop {

class FundSystem;
class HealthManager;
class LevelSystem;
class RewardText;

// The reward sits on the object of the victim's own referer (one step, not the whole chain)
// or else on the object the shot hit. Runs for every such hit, also on a target already dead.
// The victim is a HealthManager or the player's health; only its referer matters here.
void payKillReward(const engine::Ref<HealthManager>& victimReferer, engine::SceneObject& hitObject,
                   engine::Ref<LevelSystem> levelSystem, engine::Ref<FundSystem> fundSystem,
                   engine::Ref<RewardText> rewardText);

}  // namespace isledrop
