#pragma once
// The survival player's funds and their on-screen text. The balance may go below zero: the
// shops check the price before they take.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class FundSystem : public engine::Component {
 public:
  int fund = 0;                        // the balance in dollars
  engine::Ref<engine::Text> fundText;  // shows "Fund: <fund> $"; looked up before the first frame

  int GetFund() const { return fund; }
  void AddFund(int amount);
  void TakeFund(int amount);
  void UpdateUI();

  void start() override;
};

void registerFundSystemTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
