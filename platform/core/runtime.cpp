/*
 * Holds the playing scene and swaps it for another. A load request only records a name from the
 * build list, and a later request replaces it. frame() acts on it after the scene's own frame has
 * returned, so a scene can ask for its replacement without being destroyed mid-frame.
 */
#include "platform/core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

Runtime::Runtime(uint64_t seed) : random_(seed) {}
// Defined here, where Scene is complete, as unique_ptr needs to delete it.
Runtime::~Runtime() = default;

void Runtime::setScene(std::unique_ptr<Scene> scene) {
  scene_.reset();  // the old scene's objects say goodbye before the new ones wake
  scene_ = std::move(scene);
  if (!scene_) return;
  time_.setFixedDeltaTime(scene_->settings.fixedStep);
  events_.report(event::sceneChange, nullptr, {{"scene", scene_->name()}});
}

void Runtime::setBuildList(std::vector<std::string> names, SceneFactory factory) {
  buildList_ = std::move(names);
  factory_ = std::move(factory);
}

int Runtime::sceneIndex() const {
  if (!scene_) return -1;
  auto it = std::find(buildList_.begin(), buildList_.end(), scene_->name());
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool Runtime::loadScene(std::string name) {
  if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
    log().error("no scene named '{}' in the build list", name);
    return false;
  }
  pendingScene_ = std::move(name);
  return true;
}

bool Runtime::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log().error("no scene at build index {} (the build list has {})", buildIndex, buildList_.size());
    return false;
  }
  pendingScene_ = buildList_[buildIndex];
  return true;
}

void Runtime::frame(float dt) {
  if (scene_) scene_->frame(dt);
  if (!pendingScene_) return;
  // Emptied before loading, so a request made while the new scene is being built stays pending for
  // the next frame.
  const std::string name = *std::exchange(pendingScene_, std::nullopt);
  if (!factory_) throw std::runtime_error("scene '" + name + "' was asked for, but no scenes can be loaded");
  // Destroys the old scene before the factory runs, so the two are not alive together.
  setScene(nullptr);
  setScene(factory_(*this, name));
  ++sceneChanges_;
}

}  // namespace engine
