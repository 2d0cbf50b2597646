/*
 * Brings opponents into a scene on timers, in three independent components. EnemySpawner counts
 * two timers up: one ends in a wave of clones, the other in stronger values for later waves, and
 * its start has to run first because it fills those values and the template list. zombiespawner
 * counts down and clones three templates at three places. enemycoming creates nothing and only
 * activates objects that are already placed. Both spawners clone through spawnAt, which also
 * reports each spawn as an event.
 */
#include "enemies/spawners.h"

#include <algorithm>
#include <array>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/registries.h"
#include "enemies/chasing.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_agent.h"

namespace isledrop {

namespace {

constexpr float kHealthStep = 5;
constexpr float kSpeedStep = 0.2f;
// The cap is tested before the step, so the result may pass it by less than one step: 3.9 becomes
// 4.1 and then stays.
constexpr float kSpeedCap = 4;  // no step once the speed has reached it
constexpr float kDamageStep = 2;
// From the default 15, eighteen steps of 2 land exactly on 51; an even start such as 50 would end
// at 52.
constexpr float kDamageCap = 51;
// Fast zombies turn faster, but never slower than this, in degrees per second.
constexpr float kLeastAngularSpeed = 200;
constexpr float kAngularSpeedOverSpeed = 120;

// A clone of `prototype` at the pose of `place`; either missing leaves it undone.
void spawnAt(engine::Scene& scene, const engine::Ref<engine::SceneObject>& prototype,
             const engine::Ref<engine::SceneObject>& place) {
  const engine::SceneObject* original = prototype.get();
  const engine::SceneObject* at = place.get();
  if (!original || !at) return;
  const engine::SceneObject& clone =
      scene.instantiate(*original, at->transform().position(), at->transform().rotation());
  // Reported only once the clone exists, with the prototype's name attached so that a listener can
  // tell which template it came from.
  scene.runtime().events().report(event::spawn, &clone, {{"template", original->name.str()}});
}

}  // namespace

// ---- EnemySpawner ----

void EnemySpawner::start() {
  // Overwrites whatever the scene held in the current values, so a spawner begins from its start
  // values. From here on only the current ones are read.
  currentHealth = startHealth;
  currentMoveSpeed = startMoveSpeed;
  currentDamage = startDamage;
  currentEXP = startEXP;
  currentFund = startFund;
  prefabManager = PrefabManager::GetInstance(scene());
  // A scene without a PrefabManager is passed over silently; only a manager that lacks the
  // template is logged. Appending keeps a template already listed in the scene at the front, where
  // SpawnEnemy takes it.
  if (const PrefabManager* prefabs = prefabManager.get()) {
    if (engine::Ref<engine::SceneObject> zombie = prefabs->GetPrefab("Zombie"))
      enemies.push_back(zombie);
    else
      engine::log().warn("{}: the PrefabManager has no \"Zombie\"", object().path());
  }
}

void EnemySpawner::update() {
  // The frame that acts adds no time of its own. With a duration of 5 and frames of 0.5 s, ten
  // frames fill the timer and the eleventh spawns, so waves come 5.5 s apart.
  if (spawnTimer < respawnDuration)
    spawnTimer += time().deltaTime();
  else
    SpawnEnemy();
  // Runs after the spawn check, so when both timers are full in the same frame, that wave still
  // gets the old values.
  if (upgradeDuration > upgradeTimer)
    upgradeTimer += time().deltaTime();
  else
    UpgradeEnemy();
}

void EnemySpawner::SpawnEnemy() {
  // Repeats update's check for calls that come from elsewhere, since the method is public and also
  // registered as an op: before the time is up such a call does nothing.
  if (spawnTimer < respawnDuration) return;
  engine::SceneObject* zombie = enemies.empty() ? nullptr : enemies.front().get();
  for (const engine::Ref<engine::SceneObject>& point : spawnPoints) {
    // Each clone takes the values current at its spawn; later upgrades leave it as it is.
    if (!zombie || !prepare(*zombie)) break;
    // A spawn point that no longer resolves is skipped by spawnAt, and the remaining points still
    // get their zombies.
    spawnAt(scene(), zombie, point);
  }
  // Reset even when the template was missing or incomplete, so a failed wave is tried again after
  // a full respawnDuration and not on the next frame.
  spawnTimer = 0;
}

// The values go into the template itself, and the clones made afterwards carry them. Each piece is
// written before the next is looked up, so a template without a KillReward still ends up with the
// new target, damage, speed and health although nothing is cloned from it.
bool EnemySpawner::prepare(engine::SceneObject& zombie) const {
  auto* chasing = zombie.getComponent<Chasing>();
  if (!chasing) return missing(zombie, "Chasing");
  chasing->target = target;
  chasing->damage = currentDamage;
  auto* agent = zombie.getComponent<engine::NavAgent>();
  if (!agent) return missing(zombie, "NavAgent");
  agent->speed = currentMoveSpeed;
  auto* health = zombie.getComponent<HealthManager>();
  if (!health) return missing(zombie, "HealthManager");
  health->health = currentHealth;
  auto* reward = zombie.getComponent<KillReward>();
  if (!reward) return missing(zombie, "KillReward");
  reward->exp = currentEXP;
  reward->fund = currentFund;
  agent->angularSpeed = std::max(currentMoveSpeed + kAngularSpeedOverSpeed, kLeastAngularSpeed);
  return true;
}

// Returns false in every case, which lets prepare log and fail in a single return statement.
bool EnemySpawner::missing(const engine::SceneObject& zombie, std::string_view piece) const {
  engine::log().warn("{}: the template '{}' has no {}; nothing spawned", object().path(), zombie.name, piece);
  return false;
}

// Health, experience and funds grow without a limit, while speed and damage stop at their caps.
// With the default start values the first upgrade gives health 105, speed 1.2, damage 17,
// experience 4 and funds 6. Unlike SpawnEnemy it does not check its timer, so a direct call
// upgrades at once and restarts the wait.
void EnemySpawner::UpgradeEnemy() {
  engine::log().info("ENEMY UPGRADED");
  currentHealth += kHealthStep;
  if (currentMoveSpeed < kSpeedCap) currentMoveSpeed += kSpeedStep;
  if (currentDamage < kDamageCap) currentDamage += kDamageStep;
  upgradeTimer = 0;
  currentEXP += 1;
  currentFund += 1;
}

// Both arguments are positions, dist included, and swapping them gives the same result.
float EnemySpawner::GetDistanceFrom(engine::Vec3 src, engine::Vec3 dist) { return glm::distance(src, dist); }

// ---- zombiespawner ----

namespace {
constexpr float kZombieSpawnSeconds = 20;
}  // namespace

void zombiespawner::update() {
  spawntime -= time().deltaTime();
  if (spawntime > 0) return;
  // Set to the full interval, not increased by it, so the overshoot of the last frame is dropped:
  // a reading of -0.2 becomes 20, not 19.8. The first wait is whatever spawntime held at the
  // start.
  spawntime = kZombieSpawnSeconds;
  SpawnZombie();
}

// Each template is paired with its own place, so a missing one leaves out only that zombie.
void zombiespawner::SpawnZombie() {
  spawnAt(scene(), fstzombie, first);
  spawnAt(scene(), seczombie, second);
  spawnAt(scene(), thizombie, third);
}

// ---- enemycoming ----

namespace {
// The countdown reading at which each group comes, in group order.
constexpr std::array<float, 9> kGroupMarks = {469, 427, 386, 328, 262, 200, 145, 93, 29};
}  // namespace

void enemycoming::update() {
  ene -= time().deltaTime();
  // The order here pairs each group with its mark by index. The array takes its size from
  // kGroupMarks, so a mark added without a group would leave a null pointer that the loop
  // dereferences.
  const std::array<const engine::Ref<engine::SceneObject>*, kGroupMarks.size()> groups = {&e1, &e2, &e3, &e4, &e5,
                                                                                          &e6, &e7, &e8, &e9};
  // From the default 500 the first group comes after about 31 s, the second after 73 s and the
  // last after 471 s. The countdown has no floor and a passed mark stays passed, so activation is
  // requested again every frame, and a group switched off later is switched back on.
  for (size_t i = 0; i < groups.size(); ++i)
    if (ene <= kGroupMarks[i]) engine::setActive(*groups[i], true);
}

void registerSpawnerTypes(engine::TypeRegistry& registry) {
  registry.add<EnemySpawner>("EnemySpawner")
      .field("respawnDuration", &EnemySpawner::respawnDuration, "seconds between spawns")
      .field("spawnPoints", &EnemySpawner::spawnPoints, "one zombie at the pose of each, per spawn")
      .field("target", &EnemySpawner::target, "the survival player, given to every zombie")
      .field("startHealth", &EnemySpawner::startHealth, "the first zombies' health")
      .field("startMoveSpeed", &EnemySpawner::startMoveSpeed, "the first zombies' speed, metres per second")
      .field("startDamage", &EnemySpawner::startDamage, "the first zombies' strike damage")
      .field("startEXP", &EnemySpawner::startEXP, "experience for killing one of the first zombies")
      .field("startFund", &EnemySpawner::startFund, "funds for killing one of the first zombies")
      .field("upgradeDuration", &EnemySpawner::upgradeDuration, "seconds between upgrades")
      .field("upgradeTimer", &EnemySpawner::upgradeTimer, "seconds since the last upgrade")
      .field("currentHealth", &EnemySpawner::currentHealth,
             "health of the next zombies; startHealth until the first upgrade")
      .field("currentMoveSpeed", &EnemySpawner::currentMoveSpeed, "agent speed of the next zombies, metres per second")
      .field("currentDamage", &EnemySpawner::currentDamage, "strike damage of the next zombies")
      .field("currentEXP", &EnemySpawner::currentEXP, "kill experience of the next zombies")
      .field("currentFund", &EnemySpawner::currentFund, "kill funds of the next zombies")
      .field("spawnTimer", &EnemySpawner::spawnTimer, "seconds since the last spawn")
      .field("prefabManager", &EnemySpawner::prefabManager,
             "the scene's, taken before the first frame: gives \"Zombie\"")
      .field("enemies", &EnemySpawner::enemies,
             "templates: the first is cloned; the PrefabManager's \"Zombie\" is appended before the first frame")
      .op("SpawnEnemy", &EnemySpawner::SpawnEnemy)
      .op("UpgradeEnemy", &EnemySpawner::UpgradeEnemy);
  registry.add<zombiespawner>("zombiespawner")
      .field("first", &zombiespawner::first, "where fstzombie appears")
      .field("second", &zombiespawner::second, "where seczombie appears")
      .field("third", &zombiespawner::third, "where thizombie appears")
      .field("spawntime", &zombiespawner::spawntime, "seconds to the next spawn")
      .field("fstzombie", &zombiespawner::fstzombie, "template of the first zombie")
      .field("seczombie", &zombiespawner::seczombie, "template of the second zombie")
      .field("thizombie", &zombiespawner::thizombie, "template of the third zombie")
      .op("SpawnZombie", &zombiespawner::SpawnZombie);
  registry.add<enemycoming>("enemycoming")
      .field("ene", &enemycoming::ene, "the countdown, in seconds")
      .field("e1", &enemycoming::e1, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e2", &enemycoming::e2, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e3", &enemycoming::e3, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e4", &enemycoming::e4, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e5", &enemycoming::e5, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e6", &enemycoming::e6, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e7", &enemycoming::e7, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e8", &enemycoming::e8, "a group, inactive at the start, let loose as `ene` falls to its mark")
      .field("e9", &enemycoming::e9, "a group, inactive at the start, let loose as `ene` falls to its mark");
}

}  // namespace isledrop
