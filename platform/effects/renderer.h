#pragma once
// What an object is drawn with. Headless, the materials are state the game swaps and traces read.
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Renderer : public Component {
 public:
  Ref<Material> material;               // the main material, usually shared with other renderers
  std::vector<Ref<Material>> materials;  // every slot; the first is `material`

  // The main material is the first slot: swapping it changes both, as the game expects when
  // it gives a renderer the material ash.
  void setMaterial(Ref<Material> replacement);

  // The main material as this renderer's alone, so changing it (a scrolling texture, say)
  // leaves every other renderer as it was. The first call copies the shared material into a
  // new scene asset and sets it as the main material; later calls return that copy until the
  // main material is swapped again. Null without a main material.
  Material* ownMaterial();

 private:
  Ref<Material> own_;  // the copy made for this renderer; not scene data, so a clone makes its own
};

void registerRendererTypes(TypeRegistry& registry);

}  // namespace engine
