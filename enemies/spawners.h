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
  float respawnDuration = 5;                                  // seconds between spawns
  std::vector<engine::Ref<engine::SceneObject>> spawnPoints;  // one zombie at the pose of each, per spawn
  engine::Ref<engine::SceneObject> target;                    // the survival player, given to every zombie
  float startHealth = 100;                                    // the first zombies' health
  float startMoveSpeed = 1;                                   // the first zombies' speed, metres per second
  float startDamage = 15;                                     // the first zombies' strike damage
  int startEXP = 3;                                           // experience for killing one of the first zombies
  int startFund = 5;                                          // funds for killing one of the first zombies
  float upgradeDuration = 60;                                 // seconds between upgrades
  float upgradeTimer = 0;                                     // seconds since the last upgrade
  float currentHealth = 0;                   // health of the next zombies; startHealth until the first upgrade
  float currentMoveSpeed = 0;                // agent speed of the next zombies, metres per second
  float currentDamage = 0;                   // strike damage of the next zombies
  int currentEXP = 0;                        // kill experience of the next zombies
  int currentFund = 0;                       // kill funds of the next zombies
  float spawnTimer = 0;                      // seconds since the last spawn
  engine::Ref<PrefabManager> prefabManager;  // the scene's, taken before the first frame: gives "Zombie"
  // templates: the first is cloned; the PrefabManager's "Zombie" is appended before the first frame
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
  engine::Ref<engine::SceneObject> first;      // where fstzombie appears
  engine::Ref<engine::SceneObject> second;     // where seczombie appears
  engine::Ref<engine::SceneObject> third;      // where thizombie appears
  float spawntime = 20;                        // seconds to the next spawn
  engine::Ref<engine::SceneObject> fstzombie;  // template of the first zombie
  engine::Ref<engine::SceneObject> seczombie;  // template of the second zombie
  engine::Ref<engine::SceneObject> thizombie;  // template of the third zombie

  void SpawnZombie();

  void update() override;
};

class enemycoming : public engine::Component {
 public:
  float ene = 500;  // the countdown, in seconds
  // a group, inactive at the start, let loose as `ene` falls to its mark
  engine::Ref<engine::SceneObject> e1, e2, e3, e4, e5, e6, e7, e8, e9;

  void update() override;
};

void registerSpawnerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
