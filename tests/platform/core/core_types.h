#pragma once
// Small component types for the core's tests.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace coretest {

using namespace engine;

// Every callback appends "<object>.<callback>" to one shared journal.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Recorder : public Component {
 public:
  int count = 0;
  void note(const std::string& what) { journal().push_back(object().name + "." + what); }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onEnable() override { note("onEnable"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onGui() override { note("onGui"); }
  void ping() { note("ping"); ++count; }
  void add(float amount) { count += static_cast<int>(amount); }
};

// Holds references of each kind, to see them remapped on clone.
class Linker : public Component {
 public:
  Ref<SceneObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<SceneObject>> many;
  Binding binding;
  float value = 0;
};

// Only an update callback: the scene must visit it and nothing else.
class Ticker : public Component {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};

// Creates one object with a Recorder from inside its first update.
class Spawner : public Component {
 public:
  void update() override {
    if (spawned) return;
    spawned = true;
    scene().createObject("spawned").addComponent<Recorder>();
  }
  bool spawned = false;
};

// Runs what a test gives it from its frame callback and from its operation "run".
class Hook : public Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onRun;
  void update() override {
    if (onUpdate) onUpdate();
  }
  void run() {
    if (onRun) onRun();
  }
};

// Runs what a test gives it as it wakes.
class WakeHook : public Component {
 public:
  std::function<void()> onAwake;
  void awake() override {
    if (onAwake) onAwake();
  }
};

void registerCoreTestTypes();

// A runtime with a scene, at 50 frames per second by default.
struct World {
  World() {
    registerCoreTestTypes();
    journal().clear();
    runtime.setScene(std::make_unique<Scene>(runtime, "test"));
  }
  Scene& scene() { return *runtime.scene(); }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }
  Runtime runtime;
};

}  // namespace coretest
