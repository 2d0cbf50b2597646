/*
 * Applies materials and visibility to scene objects on behalf of the wardrobe components, keeping
 * no state of its own.
 */
#include "wardrobe/paint.h"

#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/effects/renderer.h"

namespace isledrop {

void paint(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::Material>& material) {
  engine::Renderer* renderer = engine::componentOn<engine::Renderer>(object);
  if (renderer && material) renderer->setMaterial(material);
}

void showOnly(std::span<const engine::Ref<engine::SceneObject>> models, size_t shown) {
  // Every model is set on each call, so an index past the end would hide the whole set.
  for (size_t i = 0; i < models.size(); ++i) engine::setActive(models[i], i == shown);
}

void paintGuns(const Guns& guns, const engine::Ref<engine::Material>& material) {
  // Indexes into Guns: each of 0 to 4 must appear for every gun to be painted.
  constexpr std::array<size_t, 5> kOrder{0, 4, 3, 2, 1};
  for (const size_t gun : kOrder) paint(guns[gun], material);
}

}  // namespace isledrop
