#pragma once
// Scene files (YAML): settings, assets, object templates and the object tree, read through
// the component schemas. docs/SCENES.md describes the format.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Scene;

// One problem in a scene file or build list. what() is "file:line:column: field/path: message"
// (without "field/path: " when the problem belongs to no field); line and column are 1-based.
struct SceneError : std::runtime_error {
  SceneError(std::string file, int line, int column, std::string fieldPath, std::string message);

  std::string file;
  int line = 0, column = 0;
  std::string fieldPath;
  std::string message;
};

// Parses and builds the scene; on any error throws SceneError (the first in file order) and
// builds nothing: a scene loads whole or not at all. No component wakes before the whole file
// has been read and every reference resolved. The scene is named `sceneName`, else after the
// file's stem.
std::unique_ptr<Scene> loadSceneFile(Runtime& runtime, const std::filesystem::path& file,
                                     const std::string& sceneName = "");
// Same from text (tests), with `fileName` used in messages; the scene is named after its stem.
std::unique_ptr<Scene> loadSceneText(Runtime& runtime, std::string_view text, const std::string& fileName);
// Reads and builds the whole file without waking anything, and returns every error it found,
// in file order (empty when the file is good). Reading carries on past a bad field, component
// or object, so one pass reports them all; a part that could not be built (an object without
// a name, say) may also make later references to it fail.
std::vector<SceneError> validateSceneFile(Runtime& runtime, const std::filesystem::path& file);
std::vector<SceneError> validateSceneText(Runtime& runtime, std::string_view text, const std::string& fileName);

// The build list (scenes/game.yaml): scene names in build order and their files.
struct BuildList {
  std::filesystem::path file;                // the build list itself
  std::vector<std::string> names;            // build order: index i is build index i
  std::vector<std::filesystem::path> files;  // as written, relative to file's folder
  // The input script `isledrop run` plays in each scene unless told otherwise (`input:`), as
  // written; empty for none.
  std::vector<std::filesystem::path> inputs;
  std::string defaultScene;                  // `default:`, else the first scene
};
// Throws SceneError on bad input, including a scene file that does not exist.
BuildList loadBuildList(const std::filesystem::path& gameYaml);
// Same from text (tests), as if it were the file `gameYaml`: its scene files are looked for
// beside it.
BuildList loadBuildListText(std::string_view text, const std::filesystem::path& gameYaml);
// Makes runtime.loadScene(name or index) work: sets the runtime's build list and a factory
// that loads the scene's file (the scene takes its name from the list).
void installBuildList(Runtime& runtime, const BuildList& list);

}  // namespace engine
