#pragma once
// What an object is drawn with. Headless, the materials are state the game swaps and traces read.
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Renderer : public Component {
 public:
  Ref<Material> material;                // the main material
  std::vector<Ref<Material>> materials;  // every material slot; setMaterial writes the first too

  // The main material is the first slot: swapping it changes both, as the game expects when
  // it gives a renderer the material ash.
  void setMaterial(Ref<Material> replacement);
};

void registerRendererTypes(TypeRegistry& registry);

}  // namespace engine
