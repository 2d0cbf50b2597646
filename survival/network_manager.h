#pragma once
// Opens a survival match from "GameManager": when it wakes (as the scene finishes loading, so
// before the first frame) it puts the lobby away, clones the survival player at the spawn
// point, shows the match interface and lets the zombie spawner loose on the new player. Waking
// rather than starting puts the player in the world as the scene is ready: the run's account,
// input scripts and traces find it and its rig by path from the start. A reference the scene
// leaves empty skips its own step only.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace isledrop {

class NetworkManager : public engine::Component {
 public:
  std::string version;                                    // carried, not read
  std::string roomName;                                   // carried, not read
  std::string playerName;                                 // carried, not read
  std::vector<engine::Ref<engine::SceneObject>> players;  // carried; nothing adds to it
  engine::Ref<engine::SceneObject> player;                // template of the survival player (Player, HealthManager)
  engine::Ref<engine::SceneObject> spawnPoint;            // the pose the player is cloned at
  engine::Ref<engine::SceneObject> enemySpawner;          // carries the EnemySpawner; inactive until the match starts
  engine::Ref<engine::SceneObject> lobbyCam;              // the lobby's camera, hidden when the match starts
  engine::Ref<engine::SceneObject> lobbyUI;               // the lobby's interface, hidden when the match starts
  engine::Ref<engine::SceneObject> inGameUI;              // the match interface, shown when the match starts
  engine::Ref<engine::Text> statusText;                   // carried, not written

  const std::vector<engine::Ref<engine::SceneObject>>& Players() const { return players; }
  // The one on the object named "GameManager", or null: the zombies and the spawner keep it.
  static NetworkManager* OnGameManager(const engine::Scene& scene);

  void awake() override;

 private:
  engine::SceneObject* spawnPlayer();
  void unleashSpawner(engine::SceneObject* survivor);
};

void registerNetworkManagerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
