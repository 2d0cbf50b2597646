/*
 * Turns gained experience into levels and mirrors the state in two texts and a slider. start()
 * looks the widgets up and draws the first state; after that GiveExp adds, CheckLevelUp spends the
 * sum on levels and UpdateUI draws, so a gain needs only the one call. A missing widget is skipped
 * and the counting goes on.
 */
#include "core/level_system.h"

#include <fmt/format.h>

#include "core/widget_lookup.h"
#include "platform/ui/widgets.h"

namespace isledrop {

void LevelSystem::start() {
  levelText = widgetAt<engine::Text>(scene(), "UI/InGameUI/CharacterStatus/LevelText");
  expText = widgetAt<engine::Text>(scene(), "UI/InGameUI/CharacterStatus/ExpText");
  expSlider = widgetAt<engine::Slider>(scene(), "UI/InGameUI/CharacterStatus/ExpText/Slider");
  UpdateUI();
}

void LevelSystem::GiveExp(int amount) {
  exp += amount;
  CheckLevelUp();
}

void LevelSystem::CheckLevelUp() {
  // One large gain can raise several levels.
  while (exp >= requireExp) {
    // The surplus carries over and the cost grows by 30 each pass. From level 1 with 0 of 30, a
    // gain of 100 pays 30 and then 60, ending at level 3 with 10 of 90.
    exp -= requireExp;
    requireExp += 30;
    level += 1;
  }
  // Drawn even when no level was gained, since exp itself may have changed.
  UpdateUI();
}

void LevelSystem::UpdateUI() {
  if (engine::Text* t = levelText.get()) t->text = fmt::format("Level: {}", level);
  if (engine::Text* t = expText.get()) t->text = fmt::format("Exp: {} / {}", exp, requireExp);
  // A scene that starts with no requirement shows an empty bar rather than a division by zero.
  if (engine::Slider* s = expSlider.get())
    s->setValue(requireExp > 0 ? static_cast<float>(exp) / static_cast<float>(requireExp) : 0.0f);
}

void registerLevelSystemTypes(engine::TypeRegistry& registry) {
  registry.add<LevelSystem>("LevelSystem")
      .field("level", &LevelSystem::level, "the current level")
      .field("exp", &LevelSystem::exp, "gathered towards the next level")
      .field("requireExp", &LevelSystem::requireExp, "the experience the next level costs")
      .field("levelText", &LevelSystem::levelText, "shows \"Level: <level>\"; looked up before the first frame")
      .field("expText", &LevelSystem::expText, "shows \"Exp: <exp> / <requireExp>\"; looked up likewise")
      .field("expSlider", &LevelSystem::expSlider, "the share of the next level gathered; looked up likewise")
      .op("GiveExp", &LevelSystem::GiveExp)
      .op("CheckLevelUp", &LevelSystem::CheckLevelUp)
      .op("UpdateUI", &LevelSystem::UpdateUI);
}

}  // namespace isledrop
