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
  int level = 1;
  int exp = 0;  // gathered towards the next level
  int requireExp = 30;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Slider> expSlider;

  int GetLevel() const { return level; }
  void GiveExp(int amount);
  void CheckLevelUp();
  void UpdateUI();

  void start() override;
};

}  // namespace isledrop
