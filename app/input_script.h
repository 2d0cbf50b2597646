#pragma once
// The input script: a YAML timeline of what a player does (presses, joystick values, held
// controls, pointer moves, drags, operation calls) and of what a test stages (field writes,
// objects shown, hidden or placed), read and checked before any frame runs. An entry
// `- scene: NAME` makes the events after it belong to that scene.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/errors.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"
#include "platform/scenefile/yaml_document.h"

namespace app {

// "file:line:column: message", lines and columns counted from 1.
struct InputScriptError : CommandError {
  using CommandError::CommandError;
};

struct ScriptPlace {
  int line = 0;
  int column = 0;
};

struct InputEvent {
  enum class Kind {
    // what a player does
    Press,
    Release,
    Joystick,
    Hold,
    LetGo,
    Axis,
    Pointer,
    Drag,
    Call,
    // what a test stages
    Set,
    Activate,
    Deactivate,
    Place
  };
  Kind kind = Kind::Press;
  double at = 0;        // seconds from the start of the run
  std::string target;   // object path, control or axis name, or "path#Type/operation|field"
  ScriptPlace place;    // of the target, for errors found against the scene
  std::string scene;    // the `scene:` entry it follows; empty: whichever scene plays
  engine::Vec2 value{0, 0};  // joystick value, pointer position or drag start
  float amount = 0;          // axis value
  engine::Vec2 to{0, 0};     // drag end
  double seconds = 0.2;      // drag length
  int finger = 0;            // drag finger
  engine::Arg arg;           // call argument: none, a number or a text
  engine::yaml::Node fieldValue;  // set: the value as a scene file writes it, read when bound
  engine::Vec3 position{0, 0, 0};  // place: the world position
};

struct InputScript {
  struct SceneEntry {
    std::string name;
    ScriptPlace place;
  };
  std::string file;
  std::shared_ptr<const engine::yaml::Document> document;  // holds the events' field values
  std::vector<InputEvent> events;  // in time order
  std::vector<SceneEntry> scenes;  // the `scene:` entries, in file order
  // "file:line:column: message" for a place in this script.
  InputScriptError error(ScriptPlace place, const std::string& message) const;
};

InputScript parseInputScript(std::string_view text, const std::string& fileName);
InputScript loadInputScript(const std::filesystem::path& file);

}  // namespace app
