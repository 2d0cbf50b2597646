#pragma once
// Where scenes come from. A SCENE argument is a scene file, or the name of a scene in the
// build list (game.yaml in the scenes folder). The scenes folder is the --scenes option when
// given, else ./scenes when it holds game.yaml, else <executable>/../../../scenes, so that
// build/<preset>/app/isledrop finds the checkout's scenes from any working folder.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/runtime.h"
#include "platform/scenefile/scene_file.h"

namespace app {

class SceneCatalog {
 public:
  // An empty `scenesDir` searches as above; finding no build list is not an error until a
  // scene is asked for by name.
  explicit SceneCatalog(const std::filesystem::path& scenesDir = {});

  // A file as given, else the build list's file for that name; throws CommandError.
  std::filesystem::path resolve(const std::string& scene) const;
  // The build list's default scene; throws CommandError without a build list.
  std::string defaultScene() const;
  // The input script the build list pairs with the scene (named, or given as its file), when
  // it pairs one.
  std::optional<std::filesystem::path> defaultInput(const std::string& scene) const;
  // Lets the scene change scenes by name or build index.
  void install(engine::Runtime& runtime) const;
  // A scene file loaded into `runtime`, named as the build list names it (else after the
  // file), as a scene the runtime changes to is; throws SceneError or CommandError.
  std::unique_ptr<engine::Scene> load(engine::Runtime& runtime, const std::string& scene) const;

 private:
  // The build list's entry for a name, or for a file it lists; nullopt for neither.
  std::optional<size_t> entryOf(const std::string& scene) const;
  std::filesystem::path besideList(const std::filesystem::path& written) const;

  std::optional<engine::BuildList> list_;
  std::string searched_;  // where the build list was looked for, for messages
};

}  // namespace app
