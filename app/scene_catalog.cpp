/*
 * Looks for the build list once, in the constructor, and answers later questions from that copy:
 * which file a scene argument means, which input script goes with it, and what name the scene
 * loads under. entryOf turns an argument into an index shared by the list's names, files and
 * inputs, and besideList turns a path written in the list into one that works from the current
 * folder. Without a list, scene files can still be resolved by path, while a name throws.
 */
#include "app/scene_catalog.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "app/errors.h"
#include "platform/core/scene.h"

namespace app {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildList = "game.yaml";

fs::path executableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A failed read of the link gives an empty path, which the constructor takes to mean there is
  // one candidate fewer.
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

SceneCatalog::SceneCatalog(const fs::path& scenesDir) {
  std::vector<fs::path> candidates;
  if (!scenesDir.empty()) {
    candidates.push_back(scenesDir);
  } else {
    candidates.push_back("scenes");
    if (const fs::path exe = executableDir(); !exe.empty()) candidates.push_back(exe / "../../../scenes");
  }
  for (const fs::path& dir : candidates) {
    // Recorded before the test, so that after a failed search the messages can name each place
    // tried.
    searched_ += (searched_.empty() ? "" : ", ") + (dir / kBuildList).lexically_normal().string();
    if (fs::is_regular_file(dir / kBuildList)) {
      list_ = engine::loadBuildList(dir / kBuildList);
      return;
    }
  }
}

fs::path SceneCatalog::besideList(const fs::path& written) const {
  return written.is_relative() ? list_->file.parent_path() / written : written;
}

std::optional<size_t> SceneCatalog::entryOf(const std::string& scene) const {
  if (!list_) return std::nullopt;
  const bool isFile = fs::is_regular_file(scene);
  for (size_t i = 0; i < list_->names.size(); ++i) {
    std::error_code ec;
    // A file is matched by identity on disk, so another spelling of its path or a symlink to it
    // still finds the entry. Passing ec makes a listed file that is missing count as no match
    // instead of throwing.
    if (isFile ? fs::equivalent(scene, besideList(list_->files[i]), ec) : list_->names[i] == scene) return i;
  }
  return std::nullopt;
}

fs::path SceneCatalog::resolve(const std::string& scene) const {
  // An existing file wins over a listed scene of the same name.
  if (fs::is_regular_file(scene)) return scene;
  if (!list_) throw CommandError(fmt::format("{}: no such file, and no build list to look the name up in (looked for {})", scene, searched_));
  const std::optional<size_t> entry = entryOf(scene);
  if (!entry)
    throw CommandError(fmt::format("{}: no such file, and no scene of that name in {}", scene, list_->file.string()));
  return besideList(list_->files[*entry]);
}

std::string SceneCatalog::defaultScene() const {
  if (!list_) throw CommandError(fmt::format("no build list to take the default scene from (looked for {})", searched_));
  return list_->defaultScene;
}

std::optional<fs::path> SceneCatalog::defaultInput(const std::string& scene) const {
  const std::optional<size_t> entry = entryOf(scene);
  if (!entry || list_->inputs[*entry].empty()) return std::nullopt;
  return besideList(list_->inputs[*entry]);
}

void SceneCatalog::install(engine::Runtime& runtime) const {
  if (list_) engine::installBuildList(runtime, *list_);
}

std::unique_ptr<engine::Scene> SceneCatalog::load(engine::Runtime& runtime, const std::string& scene) const {
  const std::optional<size_t> entry = entryOf(scene);
  return engine::loadSceneFile(runtime, resolve(scene), entry ? list_->names[*entry] : "");
}

}  // namespace app
