/*
 * Turns YAML text into scenes and build lists, and turns what is wrong with it into SceneErrors.
 * Loading and validating share build, which parses the text and runs a SceneReader over a fresh
 * scene; load then finishes the scene or throws the first error, while validation returns the
 * whole list and drops the scene. A build list is read with the plain YamlReader. installBuildList
 * then gives the runtime a loader that goes through the same load, so a listed scene is checked
 * like any other.
 */
#include "platform/scenefile/scene_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/scenefile/scene_reader.h"

namespace engine {

namespace fs = std::filesystem;
using scenefile::Entry;
using scenefile::join;
using scenefile::parseDocument;
using scenefile::readFile;
using scenefile::Val;
using scenefile::YamlReader;

namespace {

// Gives "file:line:column: path: message", leaving out the path part when there is none, as for
// errors about the file as a whole.
std::string compose(const std::string& file, int line, int column, const std::string& path,
                    const std::string& message) {
  return path.empty() ? fmt::format("{}:{}:{}: {}", file, line, column, message)
                      : fmt::format("{}:{}:{}: {}: {}", file, line, column, path, message);
}

// Builds without waking anything; the scene comes back only when there were no errors, so a
// failed load is dropped before any component's game code has run.
std::unique_ptr<Scene> build(Runtime& runtime, std::string_view text, const std::string& fileName,
                             const std::string& sceneName, std::vector<SceneError>& errors) {
  const std::optional<scenefile::ParsedFile> parsed = parseDocument(text, fileName, errors);
  if (!parsed) return nullptr;
  auto scene = std::make_unique<Scene>(runtime, sceneName);
  // Loading mode has to be on before the reader adds its first object; only load ends it, through
  // finishLoading.
  scene->beginLoading();
  scenefile::SceneReader reader(*scene, fileName);
  reader.read(parsed->root);
  errors = reader.errors();
  if (!errors.empty()) return nullptr;
  return scene;
}

std::unique_ptr<Scene> load(Runtime& runtime, std::string_view text, const std::string& fileName,
                            const std::string& sceneName) {
  std::vector<SceneError> errors;
  std::unique_ptr<Scene> scene = build(runtime, text, fileName, sceneName, errors);
  // front is valid because build returns null only with at least one error in the list.
  if (!scene) throw errors.front();
  scene->finishLoading();
  return scene;
}

std::string stemOf(const std::string& fileName) { return fs::path(fileName).stem().string(); }

}  // namespace

// The base class is initialised first, so compose sees the arguments before the members below move
// from them.
SceneError::SceneError(std::string file_, int line_, int column_, std::string fieldPath_, std::string message_)
    : std::runtime_error(compose(file_, line_, column_, fieldPath_, message_)),
      file(std::move(file_)),
      line(line_),
      column(column_),
      fieldPath(std::move(fieldPath_)),
      message(std::move(message_)) {}

std::unique_ptr<Scene> loadSceneFile(Runtime& runtime, const fs::path& file, const std::string& sceneName) {
  // Without a name the scene takes the file's stem: "levels/cave.yaml" becomes "cave".
  return load(runtime, readFile(file), file.string(), sceneName.empty() ? file.stem().string() : sceneName);
}

std::unique_ptr<Scene> loadSceneText(Runtime& runtime, std::string_view text, const std::string& fileName) {
  return load(runtime, text, fileName, stemOf(fileName));
}

std::vector<SceneError> validateSceneText(Runtime& runtime, std::string_view text, const std::string& fileName) {
  std::vector<SceneError> errors;
  build(runtime, text, fileName, stemOf(fileName), errors);  // never finished: nothing wakes
  return errors;
}

std::vector<SceneError> validateSceneFile(Runtime& runtime, const fs::path& file) {
  std::string text;
  // A file that cannot be read becomes a list of one error, so the caller gets it in the same way
  // as errors in the text.
  try {
    text = readFile(file);
  } catch (SceneError& e) {
    return {e};
  }
  return validateSceneText(runtime, text, file.string());
}

// ---- the build list ----

BuildList loadBuildList(const fs::path& gameYaml) { return loadBuildListText(readFile(gameYaml), gameYaml); }

BuildList loadBuildListText(std::string_view text, const fs::path& gameYaml) {
  const std::string fileName = gameYaml.string();
  std::vector<SceneError> errors;
  const std::optional<scenefile::ParsedFile> parsed = parseDocument(text, fileName, errors);
  if (!parsed) throw errors.front();

  BuildList list;
  list.file = gameYaml;
  YamlReader r(fileName);
  // fail leaves this block at once, while record notes a problem and goes on, so an unknown key
  // does not hide the problems after it.
  r.attempt([&] {
    const Val root{parsed->root, parsed->root.mark()};
    const std::vector<Entry> entries = r.entriesOf(root, "", "a map with scenes and default");
    const Entry* scenes = nullptr;
    const Entry* defaultScene = nullptr;
    // The pointers point into `entries`, which therefore has to outlive their use below.
    for (const Entry& e : entries) {
      if (e.key == "scenes")
        scenes = &e;
      else if (e.key == "default")
        defaultScene = &e;
      else
        r.record(e.keyMark, e.key, "unknown key (a build list has scenes and default)");
    }
    if (!scenes) r.fail(root.mark, "", "the build list has no scenes: add scenes: [{name: ..., file: ...}]");
    r.expectList(scenes->value, "scenes", "a list of scenes {name: ..., file: ...}");
    if (scenes->value.node.size() == 0) r.fail(scenes->value.mark, "scenes", "the build list has no scenes");
    for (size_t i = 0; i < scenes->value.node.size(); ++i) {
      const std::string slot = fmt::format("scenes[{}]", i);
      // Each scene has its own attempt, so a broken one is reported and the next is still checked.
      r.attempt([&] {
        const Val item = YamlReader::element(scenes->value, i);
        const Entry* name = nullptr;
        const Entry* file = nullptr;
        const Entry* input = nullptr;
        const std::vector<Entry> keys = r.entriesOf(item, slot, "a scene {name: ..., file: ...}");
        for (const Entry& e : keys) {
          if (e.key == "name")
            name = &e;
          else if (e.key == "file")
            file = &e;
          else if (e.key == "input")
            input = &e;
          else
            r.record(e.keyMark, join(slot, e.key), "unknown key (a scene has name, file and input)");
        }
        if (!file) r.fail(item.mark, slot, "a scene needs a file");
        const fs::path path = r.readText(file->value, join(slot, "file"));
        // The name defaults to the file's stem, as a scene loaded from a file is named.
        const std::string sceneName = name ? r.readName(name->value, join(slot, "name")) : path.stem().string();
        const yaml::Mark at = name ? name->value.mark : file->value.mark;
        // Names must be unique because scenes are looked up by name, and a second one could not be
        // reached. Defaulted names count too: "a/cave.yaml" and "b/cave.yaml" clash unless one is
        // given a name.
        if (std::find(list.names.begin(), list.names.end(), sceneName) != list.names.end())
          r.fail(at, slot, fmt::format("a scene named '{}' is already in the list", sceneName));
        auto mustExist = [&](const Entry& e, const fs::path& written) {
          // Relative paths start at the build list's folder and not at the working directory:
          // "scenes/cave.yaml" in "game/game.yaml" means "game/scenes/cave.yaml". installBuildList
          // resolves scene files by the same rule, so the two must change together.
          const fs::path resolved = written.is_relative() ? gameYaml.parent_path() / written : written;
          std::error_code ec;
          if (!fs::is_regular_file(resolved, ec))
            r.fail(e.value.mark, join(slot, e.key), fmt::format("no such file '{}'", resolved.string()));
        };
        mustExist(*file, path);
        const fs::path inputPath = input ? fs::path(r.readText(input->value, join(slot, "input"))) : fs::path();
        if (input) mustExist(*input, inputPath);
        // The three lists are parallel, one index per scene. They are filled only after the last
        // check, so a scene that fails adds to none of them; a scene without input gets an empty
        // path to keep the indexes in step.
        list.names.push_back(sceneName);
        list.files.push_back(path);
        list.inputs.push_back(inputPath);
      });
    }
    if (defaultScene) {
      // Checked after the scenes so that the default may name any of them, wherever the key stands
      // in the file.
      list.defaultScene = r.readName(defaultScene->value, "default");
      if (std::find(list.names.begin(), list.names.end(), list.defaultScene) == list.names.end())
        r.fail(defaultScene->value.mark, "default", fmt::format("no scene named '{}' in the list", list.defaultScene));
    } else if (!list.names.empty()) {
      list.defaultScene = list.names.front();
    }
  });
  errors = r.errors();
  if (!errors.empty()) throw errors.front();
  return list;
}

// The loader holds its own copies of the names and the resolved paths, so `list` need not outlive
// this call. Files are read when a scene is asked for, not here, so a file removed since the list
// was checked fails at that point.
void installBuildList(Runtime& runtime, const BuildList& list) {
  std::vector<fs::path> files;
  for (const fs::path& f : list.files) files.push_back(f.is_relative() ? list.file.parent_path() / f : f);
  runtime.setBuildList(list.names, [names = list.names, files](Runtime& rt, const std::string& name) {
    // For an unknown name find returns the end, which makes the index equal to the size.
    const size_t i = static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    if (i == names.size()) throw std::logic_error("scene '" + name + "' is not in the build list");
    const fs::path& file = files[i];
    // Named as the list names it, so that Runtime::sceneIndex finds it.
    return load(rt, readFile(file), file.string(), name);
  });
}

}  // namespace engine
