/*
 * Gives each test world a profile store in its own scratch folder, lends it to the runtime by
 * pointer, and sets or reads object materials by path.
 */
#include "tests/wardrobe/wardrobe_world.h"

#include <stdlib.h>

#include <stdexcept>

namespace wardrobetest {

WardrobeWorld::WardrobeWorld() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wardrobe_test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  dir_ = pattern;
  store_.emplace(file());
  runtime.profile = &*store_;
}

WardrobeWorld::~WardrobeWorld() {
  // The runtime lets go of the store before it is destroyed, and the store goes before its folder.
  runtime.profile = nullptr;
  store_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

engine::SceneObject& WardrobeWorld::painted(std::string_view path, engine::Material& look) {
  engine::SceneObject& o = objectAt(path);
  o.addComponent<engine::Renderer>().setMaterial(&look);
  return o;
}

const engine::Material* WardrobeWorld::look(std::string_view path) {
  const engine::Renderer* r = objectAt(path).getComponent<engine::Renderer>();
  return r ? r->material.get() : nullptr;
}

}  // namespace wardrobetest
