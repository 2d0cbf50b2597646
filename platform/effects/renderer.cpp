#include "platform/effects/renderer.h"

namespace engine {

void Renderer::setMaterial(Ref<Material> replacement) {
  material = replacement;
  if (materials.empty())
    materials.push_back(replacement);
  else
    materials.front() = replacement;
}

void registerRendererTypes(TypeRegistry& registry) {
  registry.add<Renderer>("Renderer")
      .field("material", &Renderer::material, "the main material")
      .field("materials", &Renderer::materials, "every material slot; setMaterial writes the first too")
      .op("setMaterial", &Renderer::setMaterial);
}

}  // namespace engine
