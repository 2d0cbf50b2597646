#include "app/validate.h"

#include <set>

#include "app/input_player.h"
#include "platform/core/scene.h"

namespace app {
namespace {

bool validateOne(const SceneCatalog& catalog, const std::string& scene, std::ostream& out, std::ostream& err) {
  std::filesystem::path file;
  try {
    file = catalog.resolve(scene);
  } catch (const CommandError& e) {
    err << e.what() << '\n';
    return false;
  }
  engine::Runtime runtime;
  catalog.install(runtime);  // so the input script may name the build list's scenes
  const std::vector<engine::SceneError> errors = engine::validateSceneFile(runtime, file);
  for (const engine::SceneError& e : errors) err << e.what() << '\n';
  if (!errors.empty()) return false;
  out << "ok " << file.string() << '\n';

  const std::optional<std::filesystem::path> input = catalog.defaultInput(scene);
  if (!input) return true;
  try {
    const InputScript script = loadInputScript(*input);
    const std::unique_ptr<engine::Scene> first = catalog.load(runtime, scene);
    InputPlayer player(script, *first, 60);
    // The events for the scenes the run moves on to, each checked against its own scene.
    std::set<std::string> checked = {first->name()};
    for (const InputScript::SceneEntry& s : script.scenes)
      if (checked.insert(s.name).second) player.bindSection(*catalog.load(runtime, s.name));
  } catch (const std::runtime_error& e) {  // a bad script, or a scene it names that does not load
    err << e.what() << '\n';
    return false;
  }
  out << "ok " << input->string() << '\n';
  return true;
}

}  // namespace

bool validateScenes(const SceneCatalog& catalog, const std::vector<std::string>& scenes, std::ostream& out,
                    std::ostream& err) {
  bool allGood = true;
  for (const std::string& scene : scenes) allGood = validateOne(catalog, scene, out, err) && allGood;
  return allGood;
}

}  // namespace app
