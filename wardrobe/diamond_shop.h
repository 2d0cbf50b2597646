#pragma once
// The diamond wardrobe: one button per item buys the item while it is not owned and wears it
// once it is. Ownership is kept in the profile under each item's owned key and reaches the
// owned flags through the ownership labels, which are loaded from the store at the start and
// read back every frame; the balance is written to the store every frame.
#include <array>

#include "platform/core/component.h"
#include "wardrobe/diamond_items.h"

namespace engine {
class Text;
}

namespace isledrop {

class shopp : public engine::Component {
 public:
  int diamonnds = 0;                            // the balance; replaced by the stored one before the first frame
  engine::Ref<engine::Text> diamond;            // the balance label, as of the start or the last purchasecheck
  engine::Ref<engine::SceneObject> bannernhed;  // the short-of-diamonds banner
  // Per item, in item order (shirtp1 ... ekbare40): its owned key's text, loaded at the start.
  std::array<engine::Ref<engine::Text>, kDiamondItemCount> ownershipTexts;
  // Per item, in item order (pshirt1 ... ple5): set by buying or by its label, never cleared.
  std::array<bool, kDiamondItemCount> ownedFlags{};

  // The operation of one item's button: `row` is its row of kDiamondItems (each item's own
  // operation name calls this with its row).
  void choose(size_t row);
  void dhed();
  void dhedclose();
  void purchasecheck();
  void resett();
  // Diamonds earned (a reward, a gift): the balance grows by the whole diamonds of a positive
  // amount, up to the largest integer, and reaches the store with the next frame.
  void addDiamonds(double amount);

  void start() override;
  void update() override;

 private:
  void loadFromStore();
  void buy(size_t row);
  void wear(size_t row);
};

void registerDiamondShopTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
