/*
 * Builds a terrain in the test world and turns weights listed texel by texel into the weight list
 * each layer stores.
 */
#include "tests/footsteps/terrain_fixture.h"

namespace foottest {

engine::Terrain& TerrainWorld::terrain(engine::Vec3 corner, engine::Vec3 size, int width, int height,
                                       std::initializer_list<std::vector<float>> texels) {
  engine::SceneObject& o = object("Terrain");
  o.transform().localPosition = corner;
  auto& t = o.addComponent<engine::Terrain>();
  t.size = size;
  t.alphamapWidth = width;
  t.alphamapHeight = height;
  for (const std::vector<float>& texel : texels) {
    if (t.layers.size() < texel.size()) t.layers.resize(texel.size());
    // Texels {1, 0} and {0, 1} give layer 0 the weights 1, 0 and layer 1 the weights 0, 1.
    for (size_t i = 0; i < texel.size(); ++i) t.layers[i].weights.push_back(texel[i]);
  }
  return t;
}

}  // namespace foottest
