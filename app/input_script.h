#pragma once
// The input script: a YAML timeline of what a player does (presses, joystick values, held
// controls, pointer moves, drags, operation calls), read and checked before any frame runs.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/errors.h"
#include "platform/core/math.h"
#include "platform/core/schema.h"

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
  enum class Kind { Press, Release, Joystick, Hold, LetGo, Axis, Pointer, Drag, Call };
  Kind kind = Kind::Press;
  double at = 0;        // seconds from the start of the run
  std::string target;   // object path, control or axis name, or "path#Type/operation"
  ScriptPlace place;    // of the target, for errors found against the scene
  engine::Vec2 value{0, 0};  // joystick value, pointer position or drag start
  float amount = 0;          // axis value
  engine::Vec2 to{0, 0};     // drag end
  double seconds = 0.2;      // drag length
  int finger = 0;            // drag finger
  engine::Arg arg;           // call argument: none, a number or a text
};

struct InputScript {
  std::string file;
  std::vector<InputEvent> events;  // in time order
  // "file:line:column: message" for a place in this script.
  InputScriptError error(ScriptPlace place, const std::string& message) const;
};

InputScript parseInputScript(std::string_view text, const std::string& fileName);
InputScript loadInputScript(const std::filesystem::path& file);

}  // namespace app
