/*
 * Starts the survival match in a single pass of `awake`. The player is cloned before the spawner
 * is released because the spawner needs the clone as its target; the pointer is handed from one
 * step to the next and not kept in a field.
 */
#include "survival/network_manager.h"

#include "enemies/spawners.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

namespace isledrop {

// Searches the scene by name on every call; nothing is cached here.
NetworkManager* NetworkManager::OnGameManager(const engine::Scene& scene) {
  return engine::componentOn<NetworkManager>(scene.find("GameManager"));
}

void NetworkManager::awake() {
  engine::setActive(lobbyCam, false);
  engine::setActive(lobbyUI, false);
  engine::SceneObject* survivor = spawnPlayer();
  engine::setActive(inGameUI, true);
  unleashSpawner(survivor);
}

engine::SceneObject* NetworkManager::spawnPlayer() {
  const engine::SceneObject* prototype = player.get();
  const engine::SceneObject* at = spawnPoint.get();
  // Both are needed, the template to copy and the point for its pose. With either missing the
  // result is null, and `awake` still shows the interface and releases the spawner.
  if (!prototype || !at) return nullptr;
  return &scene().instantiate(*prototype, at->transform().position(), at->transform().rotation());
}

// Without a new player the spawner still runs, with the target the scene gave it.
void NetworkManager::unleashSpawner(engine::SceneObject* survivor) {
  engine::setActive(enemySpawner, true);
  // Leaving early keeps the scene's own target from being overwritten with null.
  if (!survivor) return;
  // A spawner object that has no `EnemySpawner` is switched on all the same.
  if (auto* spawner = engine::componentOn<EnemySpawner>(enemySpawner)) spawner->target = survivor;
}

void registerNetworkManagerTypes(engine::TypeRegistry& registry) {
  registry.add<NetworkManager>("NetworkManager")
      .field("version", &NetworkManager::version, "carried, not read")
      .field("roomName", &NetworkManager::roomName, "carried, not read")
      .field("playerName", &NetworkManager::playerName, "carried, not read")
      .field("players", &NetworkManager::players, "carried; nothing adds to it")
      .field("player", &NetworkManager::player, "template of the survival player (Player, HealthManager)")
      .field("spawnPoint", &NetworkManager::spawnPoint, "the pose the player is cloned at")
      .field("enemySpawner", &NetworkManager::enemySpawner, "carries the EnemySpawner; inactive until the match starts")
      .field("lobbyCam", &NetworkManager::lobbyCam, "the lobby's camera, hidden when the match starts")
      .field("lobbyUI", &NetworkManager::lobbyUI, "the lobby's interface, hidden when the match starts")
      .field("inGameUI", &NetworkManager::inGameUI, "the match interface, shown when the match starts")
      .field("statusText", &NetworkManager::statusText, "carried, not written");
}

}  // namespace isledrop
