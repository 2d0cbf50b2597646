#pragma once
// Experience and level with their texts and progress slider. The step from level n to n + 1
// costs 30 × n experience.
#include "platform/core/component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace isledrop {

class LevelSystem : public engine::Component {
 public:
  int level = 1;                          // the current level
  int exp = 0;                            // gathered towards the next level
  int requireExp = 30;                    // the experience the next level costs
  engine::Ref<engine::Text> levelText;    // shows "Level: <level>"; looked up before the first frame
  engine::Ref<engine::Text> expText;      // shows "Exp: <exp> / <requireExp>"; looked up likewise
  engine::Ref<engine::Slider> expSlider;  // the share of the next level gathered; looked up likewise

  int GetLevel() const { return level; }
  void GiveExp(int amount);
  void CheckLevelUp();
  void UpdateUI();

  void start() override;
};

void registerLevelSystemTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
