#pragma once
// The popup that sums the experience and funds of recent kills and clears itself five
// seconds after the last one.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class RewardText : public engine::Component {
 public:
  engine::Ref<engine::Text> rewardText;      // the popup's text; looked up before the first frame
  int accumulatedExp = 0;                    // experience of the kills since the popup last cleared
  int accumulatedFund = 0;                   // funds of the kills since the popup last cleared
  engine::RoutineHandle updateRewardTextCo;  // the pending Hide, which a new reward restarts

  void Show(int exp, int fund);
  engine::Routine Hide();

  void start() override;
};

void registerRewardTextTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
