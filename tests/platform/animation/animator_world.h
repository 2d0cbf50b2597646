#pragma once
// A scene with animated objects whose listeners write what they hear to one journal.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace animtest {

using namespace engine;

// "Shot@3": the event and the frame it arrived in.
inline std::vector<std::string>& heard() {
  static std::vector<std::string> lines;
  return lines;
}

// Hears animation events. Two of them change the animator from inside its step.
class Listener : public Component {
 public:
  void begin() { note("Begin"); }
  void shot() { note("Shot"); }
  void done() { note("Done"); }
  void halt() {
    note("Halt");
    getComponent<Animator>()->setEnabled(false);
  }
  void toRun() {
    note("ToRun");
    getComponent<Animator>()->play("Run");
  }

 private:
  void note(const std::string& what) { heard().push_back(what + "@" + std::to_string(time().frameCount())); }
};

struct World {
  World();
  Scene& scene() { return *runtime.scene(); }
  AnimatorController& controller(std::vector<AnimationState> states, std::string defaultState = "");
  // An object with a Listener and an Animator playing `c`.
  Animator& animator(AnimatorController& c);
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }

  std::vector<std::unique_ptr<Asset>> assets;  // outlive the scene
  Runtime runtime;
};

}  // namespace animtest
