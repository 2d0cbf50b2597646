#pragma once
// What brings enemies into a match: the survival waves (`EnemySpawner`: zombies at every spawn
// point every 5 seconds, stronger every minute), three zombies at three places every 20
// seconds (`zombiespawner`), and nine pre-placed groups let loose one after another as a
// countdown passes its marks (`enemycoming`).
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {

class PrefabManager;

class EnemySpawner : public engine::Component {
 public:
  float respawnDuration = 5;  // seconds between spawns
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
  engine::Ref<engine::SceneObject> target;  // the survival player, given to every zombie
  float startHealth = 100;
  float startMoveSpeed = 1;
  float startDamage = 15;
  int startEXP = 3;
  int startFund = 5;
  float upgradeDuration = 60;  // seconds between upgrades
  float upgradeTimer = 0;
  // What the next zombies get; the start values until the first upgrade.
  float currentHealth = 0;
  float currentMoveSpeed = 0;
  float currentDamage = 0;
  int currentEXP = 0;
  int currentFund = 0;
  float spawnTimer = 0;
  engine::Ref<PrefabManager> prefabManager;
  // The first entry is cloned; the PrefabManager's "Zombie" is appended before the first frame.
  std::vector<engine::Ref<engine::SceneObject>> enemies;

  void SpawnEnemy();
  void UpgradeEnemy();
  static float GetDistanceFrom(engine::Vec3 src, engine::Vec3 dist);

  void start() override;
  void update() override;

 private:
  // Writes the current values into the template, piece by piece; false at the first piece it
  // lacks, which ends the spawn there.
  bool prepare(engine::SceneObject& zombie) const;
  bool missing(const engine::SceneObject& zombie, std::string_view piece) const;
};

class zombiespawner : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> first;  // where fstzombie appears
  engine::Ref<engine::SceneObject> second;
  engine::Ref<engine::SceneObject> third;
  float spawntime = 20;                        // seconds to the next spawn
  engine::Ref<engine::SceneObject> fstzombie;  // templates
  engine::Ref<engine::SceneObject> seczombie;
  engine::Ref<engine::SceneObject> thizombie;

  void SpawnZombie();

  void update() override;
};

class enemycoming : public engine::Component {
 public:
  float ene = 500;  // the countdown, in seconds
  // The groups, inactive at the start, activated as `ene` falls to their marks.
  engine::Ref<engine::SceneObject> e1, e2, e3, e4, e5, e6, e7, e8, e9;

  void update() override;
};

void registerSpawnerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
