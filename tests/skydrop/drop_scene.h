#pragma once
// The sky drop's fixture: a small scene file played with the game's real types, from the
// plane ride to the ground, with the helpers the tests drive it through.
#include <functional>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace skydroptest {

// 20 frames a second.
inline constexpr float kFrame = 0.05f;

class Drop {
 public:
  Drop();

  engine::Runtime runtime;
  engine::Scene& scene() const { return *runtime.scene(); }
  // Taken at load: both keep pointing at their objects wherever these move in the tree.
  engine::Ref<engine::SceneObject> remy;
  engine::Ref<engine::SceneObject> plane;

  // By path as loaded; throws for a path that names nothing.
  engine::SceneObject& at(std::string_view path) const;
  template <class T>
  T& component(std::string_view path) const {
    return *at(path).getComponent<T>();
  }
  template <class T>
  T& onRemy() const {
    return *remy.get()->getComponent<T>();
  }
  bool shown(std::string_view path) const { return at(path).activeSelf(); }
  // One of remy's own parts (its gun, its parachute, the wind), wherever remy is.
  engine::SceneObject& part(std::string_view name) const { return *remy.get()->findChild(name); }

  void press(std::string_view button);
  void release(std::string_view button);
  // Frames until the scene's clock reaches `seconds`.
  void until(double seconds);
  // Frames until `condition` holds (true) or the clock reaches `limit` (false).
  bool waitFor(const std::function<bool()>& condition, double limit);
  double now() { return runtime.time().timeExact(); }
  // How often `clip` has been played.
  int plays(std::string_view clip);
};

}  // namespace skydroptest
