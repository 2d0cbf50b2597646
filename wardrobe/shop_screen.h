#pragma once
// The rest of the wardrobe screen: the player's name (shown from the profile every frame, and
// edited in an entry panel), a level label that follows the shop's balance, the result label,
// and the tabs that show one category panel at a time.
#include <array>

#include "platform/core/component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace isledrop {

// The seven category panels, in the order of the tabs that show them.
enum ShopPanel { kShirtsPanel, kPantsPanel, kShoesPanel, kHelmetPanel, kMaskPanel, kLegendaryPanel, kCarsPanel };
inline constexpr size_t kShopPanelCount = 7;

class shopandlevelman : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> shoopcon;  // carries the shopp whose balance gives the level
  engine::Ref<engine::Text> level;            // the level label; keeps its text below the first threshold
  engine::Ref<engine::InputField> textbox;    // where the player types the name
  engine::Ref<engine::Text> nameloader;       // the name label
  engine::Ref<engine::SceneObject> inputf;    // the name entry panel
  engine::Ref<engine::Text> winorloose;       // the result label
  std::array<engine::Ref<engine::SceneObject>, kShopPanelCount>
      panels;                             // shirts, pants, shoes, helmet, mask, legn, cars
  engine::Ref<engine::SceneObject> full;  // a panel that open shows and closee hides

  void savename();
  void edit();
  void close();
  // The tab of one panel: it is shown and the other six hidden.
  void showPanel(ShopPanel shown);
  void open();
  void closee();

  void start() override;
  void update() override;

 private:
  void showLevel();
  void showName();
};

// The highest level a balance reaches (1 from 50 diamonds to 10 from 1000), or 0 below 50.
int levelOf(int diamonds);

void registerShopScreenTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
