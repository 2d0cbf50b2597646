/*
 * Swaps a renderer's main material and makes a private copy of it on demand, keeping `material`
 * and the first slot of `materials` the same.
 */
#include "platform/effects/renderer.h"

#include "platform/core/assets.h"
#include "platform/core/scene.h"

namespace engine {

void Renderer::setMaterial(Ref<Material> replacement) {
  material = replacement;
  if (materials.empty())
    materials.push_back(replacement);
  else
    materials.front() = replacement;
}

Material* Renderer::ownMaterial() {
  // After a swap to another material this no longer matches, and a new copy is made from that one.
  if (own_ && own_ == material) return own_.get();
  const Material* shared = material.get();
  if (!shared) return nullptr;
  Material& copy = scene().addAsset<Material>(shared->name + " (Instance)");
  copy.color = shared->color;
  copy.texture = shared->texture;
  copy.textureOffset = shared->textureOffset;
  own_ = &copy;
  // Fills the first slot too, and lets the next call find the copy.
  setMaterial(own_);
  return &copy;
}

void registerRendererTypes(TypeRegistry& registry) {
  registry.add<Renderer>("Renderer")
      .field("material", &Renderer::material, "the main material, usually shared with other renderers")
      .field("materials", &Renderer::materials, "every slot; the first is `material`")
      .op("setMaterial", &Renderer::setMaterial);
}

}  // namespace engine
