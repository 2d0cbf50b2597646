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
  engine::Ref<engine::Text> rewardText;
  int accumulatedExp = 0;
  int accumulatedFund = 0;
  engine::RoutineHandle updateRewardTextCo;  // the pending Hide, which a new reward restarts

  void Show(int exp, int fund);
  engine::Routine Hide();

  void start() override;
};

}  // namespace isledrop
