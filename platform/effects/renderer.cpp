#include "platform/effects/renderer.h"

namespace engine {

void Renderer::setMaterial(Ref<Material> replacement) {
  material = replacement;
  if (materials.empty())
    materials.push_back(replacement);
  else
    materials.front() = replacement;
}

}  // namespace engine
