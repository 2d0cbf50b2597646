/*
 * Sums rewards into one on-screen text. Show adds to the running totals, rewrites the text and
 * restarts the wait in Hide, which ends by blanking the text and zeroing both totals.
 */
#include "core/reward_text.h"

#include <fmt/format.h>

#include "core/widget_lookup.h"
#include "platform/ui/widgets.h"

namespace isledrop {

void RewardText::start() { rewardText = widgetAt<engine::Text>(scene(), "UI/InGameUI/Info/RewardText"); }

void RewardText::Show(int exp, int fund) {
  // An earlier wait left running would wipe the totals too soon. Rewards of 10 and then 5
  // experience, three seconds apart, read 15 and clear at second eight.
  if (updateRewardTextCo) stopRoutine(updateRewardTextCo);
  accumulatedExp += exp;
  accumulatedFund += fund;
  if (engine::Text* t = rewardText.get()) t->text = fmt::format("EXP +{}\nFund +{} $", accumulatedExp, accumulatedFund);
  updateRewardTextCo = startRoutine(Hide());
}

engine::Routine RewardText::Hide() {
  co_await engine::seconds(5);
  if (engine::Text* t = rewardText.get()) t->text.clear();
  accumulatedExp = 0;
  accumulatedFund = 0;
}

void registerRewardTextTypes(engine::TypeRegistry& registry) {
  registry.add<RewardText>("RewardText")
      .field("rewardText", &RewardText::rewardText, "the popup's text; looked up before the first frame")
      .field("accumulatedExp", &RewardText::accumulatedExp, "experience of the kills since the popup last cleared")
      .field("accumulatedFund", &RewardText::accumulatedFund, "funds of the kills since the popup last cleared")
      .op("Hide", &RewardText::Hide);
}

}  // namespace isledrop
