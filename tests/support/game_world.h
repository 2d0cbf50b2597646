#pragma once
// A small world for the game's tests: every engine and game type registered, a runtime
// playing one scene, and helpers that build interface widgets at their paths, clips, and the
// player's sound board on "remy".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace isledrop {
class soundfilesmanage;
}

namespace gametest {

// Every engine and game component type, registered once per test program.
void registerGameTypes();

class GameWorld {
 public:
  GameWorld();

  engine::Runtime runtime;

  engine::Scene& scene() { return *runtime.scene(); }
  engine::SceneObject& object(std::string name, engine::SceneObject* parent = nullptr) {
    return scene().createObject(std::move(name), parent);
  }
  // The object at `path`, made with any missing parents along the way.
  engine::SceneObject& objectAt(std::string_view path);
  template <class W>
  W& widget(std::string_view path) {
    return objectAt(path).addComponent<W>();
  }
  engine::AudioClip& clip(std::string name, float length = 1);
  // "remy" with a sound board whose every clip is named after its field, played on a source
  // of its own.
  isledrop::soundfilesmanage& remyBoard();

  const std::vector<engine::AudioPlay>& plays() { return scene().system<engine::AudioSystem>().plays(); }
  std::vector<std::string> playedClips();
  // Root objects with this name: clones land among the roots.
  int rootsNamed(std::string_view name);

  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }
  // Frames of dt until `seconds` more have passed.
  void run(double seconds, float dt = 0.1f);
};

}  // namespace gametest
