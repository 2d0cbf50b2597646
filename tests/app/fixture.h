#pragma once
// A small scene built in code for the app's tests, and helpers to reach the checkout's scenes
// and write scratch files.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace apptest {

// A component with operations of each argument kind, to aim calls at.
class Tally : public engine::Component {
 public:
  float total = 0;
  std::string label;
  engine::Ref<engine::SceneObject> pointed;
  int pings = 0;

  void add(float n) { total += n; }
  void rename(std::string text) { label = std::move(text); }
  void point(engine::Ref<engine::SceneObject> o) { pointed = o; }
  void ping() { ++pings; }
};

// Asks for the scene named `to` when opened, as a menu's play button does.
class Door : public engine::Component {
 public:
  std::string to;
  void open() { runtime().loadScene(to); }
};

// Registers the command's types, Tally and Door once.
void registerTestTypes();

// A runtime playing: UI/Buttons/Jump (Button), UI/Joystick (Joystick), Player (Tally).
struct Fixture {
  Fixture();
  engine::Runtime runtime{1};
  engine::Scene& scene;
};

std::filesystem::path scenesDir();
// A file under the test's own scratch folder, written with `text`.
std::filesystem::path scratchFile(const std::string& name, std::string_view text);

}  // namespace apptest
