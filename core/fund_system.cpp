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
  fund -= amount;
  UpdateUI();
}

}  // namespace isledrop
