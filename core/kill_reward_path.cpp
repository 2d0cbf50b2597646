/*
 * The kill is counted before a reward is looked for, so a target without one still raises the
 * score. Experience and funds are paid independently, each only when the shooter has that system.
 */
#include "core/kill_reward_path.h"

#include "core/fund_system.h"
#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/level_system.h"
#include "core/reward_text.h"
#include "platform/core/object.h"

namespace isledrop {

void payKillReward(const engine::Ref<HealthManager>& victimReferer, engine::SceneObject& hitObject,
                   engine::Ref<LevelSystem> levelSystem, engine::Ref<FundSystem> fundSystem,
                   engine::Ref<RewardText> rewardText) {
  Keepscore::Score += 1;
  engine::SceneObject& holder = victimReferer ? victimReferer->object() : hitObject;
  const KillReward* reward = holder.getComponent<KillReward>();
  if (!reward) return;
  LevelSystem* levels = levelSystem.get();
  FundSystem* funds = fundSystem.get();
  if (levels) levels->GiveExp(reward->exp);
  if (funds) funds->AddFund(reward->fund);
  // The event carries what was actually paid, so an absent system reports 0, while the text below
  // gets the full amounts.
  engine::report(*reward, event::reward, {{"exp", levels ? reward->exp : 0}, {"fund", funds ? reward->fund : 0}});
  if (RewardText* r = rewardText.get()) r->Show(reward->exp, reward->fund);
}

}  // namespace isledrop
