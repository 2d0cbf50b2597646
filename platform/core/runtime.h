#pragma once
// What outlives a scene: time, the random source, input, the build list and the scene
// that is playing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace engine {

class AdService;
class Scene;
class ProfileStore;

class Runtime {
 public:
  using SceneFactory = std::function<std::unique_ptr<Scene>(Runtime&, const std::string& name)>;

  explicit Runtime(uint64_t seed = 1);
  ~Runtime();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  // What happens in the game, for whoever listens (platform/core/events.h).
  EventStream& events() { return events_; }
  // The player's persistent store; empty when the host gave none.
  ProfileStore* profile = nullptr;
  // The advertising service; empty when there is none (a scene's LocalAdService plugs itself
  // in while it is enabled).
  AdService* ads = nullptr;
  // Whether the device reports that the network can be reached. Headless runs are online
  // until an input script switches them off (NetworkSwitch).
  bool networkReachable = true;

  Scene* scene() const { return scene_.get(); }
  void setScene(std::unique_ptr<Scene> scene);

  // Scenes by name and by build index; a change happens at the end of the frame. A name or
  // index the build list does not have is logged and changes nothing: the loads say whether a
  // change is now pending.
  void setBuildList(std::vector<std::string> names, SceneFactory factory);
  const std::vector<std::string>& buildList() const { return buildList_; }
  int sceneIndex() const;
  bool loadScene(std::string name);
  bool loadScene(int buildIndex);

  // One frame of the playing scene, then the pending scene change if any.
  void frame(float dt);
  // Scene changes made by frame() so far: a host that binds to the playing scene rebinds when
  // this moves (the new scene may well sit at the old one's address).
  uint64_t sceneChanges() const { return sceneChanges_; }

 private:
  Time time_;
  Random random_;
  Input input_;
  EventStream events_{time_};
  std::unique_ptr<Scene> scene_;
  std::vector<std::string> buildList_;
  SceneFactory factory_;
  std::optional<std::string> pendingScene_;
  uint64_t sceneChanges_ = 0;
};

}  // namespace engine
