#pragma once
// A game world whose runtime has a profile store of its own, in a scratch folder removed
// afterwards, and small helpers for the labels, materials and painted objects of the wardrobe.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/assets.h"
#include "platform/effects/renderer.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace wardrobetest {

class WardrobeWorld : public gametest::GameWorld {
 public:
  WardrobeWorld();
  ~WardrobeWorld();
  WardrobeWorld(const WardrobeWorld&) = delete;
  WardrobeWorld& operator=(const WardrobeWorld&) = delete;

  engine::ProfileStore& profile() { return *store_; }
  // The same file opened afresh: what the next start of the game would read.
  engine::ProfileStore reopened() const { return engine::ProfileStore(file()); }
  std::filesystem::path file() const { return dir_ / "profile.db"; }

  engine::Text& label(std::string_view path) { return widget<engine::Text>(path); }
  engine::Material& material(std::string name) { return scene().addAsset<engine::Material>(std::move(name)); }
  // An object drawn with `look`, as the scene made it.
  engine::SceneObject& painted(std::string_view path, engine::Material& look);
  // The main material of the renderer on the object at `path`.
  const engine::Material* look(std::string_view path);

 private:
  std::filesystem::path dir_;
  std::optional<engine::ProfileStore> store_;
};

}  // namespace wardrobetest
