#pragma once
// A GameWorld with a small painted terrain to walk on.
#include <initializer_list>
#include <vector>

#include "platform/terrain/terrain.h"
#include "tests/support/game_world.h"

namespace foottest {

struct TerrainWorld : gametest::GameWorld {
  // A terrain at `corner` spanning `size`, with `width` × `height` texels, whose layer i is
  // painted texel by texel with texels[t][i] (rows along +Z).
  engine::Terrain& terrain(engine::Vec3 corner, engine::Vec3 size, int width, int height,
                           std::initializer_list<std::vector<float>> texels);
};

}  // namespace foottest
