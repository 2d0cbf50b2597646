/*
 * Keeps a running balance and rewrites its text after each change made through AddFund or
 * TakeFund. Code that writes the fund field directly must call UpdateUI itself.
 */
#include "core/fund_system.h"

#include <fmt/format.h>

#include "core/widget_lookup.h"
#include "platform/ui/widgets.h"

namespace isledrop {

void FundSystem::start() {
  fundText = widgetAt<engine::Text>(scene(), "UI/InGameUI/CharacterStatus/FundText");
  UpdateUI();
}

void FundSystem::UpdateUI() {
  if (engine::Text* t = fundText.get()) t->text = fmt::format("Fund: {} $", fund);
}

void FundSystem::AddFund(int amount) {
  fund += amount;
  UpdateUI();
}

void FundSystem::TakeFund(int amount) {
  // No check for enough money: taking 150 from 100 leaves -50, shown as "Fund: -50 $".
  fund -= amount;
  UpdateUI();
}

void registerFundSystemTypes(engine::TypeRegistry& registry) {
  registry.add<FundSystem>("FundSystem")
      .field("fund", &FundSystem::fund, "the balance in dollars")
      .field("fundText", &FundSystem::fundText, "shows \"Fund: <fund> $\"; looked up before the first frame")
      .op("AddFund", &FundSystem::AddFund)
      .op("TakeFund", &FundSystem::TakeFund)
      .op("UpdateUI", &FundSystem::UpdateUI);
}

}  // namespace isledrop
