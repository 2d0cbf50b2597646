// The spawners: the survival waves with their upgrades and what each clone carries, a template
// missing a piece, the three-place zombie spawner, and the groups of the countdown.
#include "enemies/spawners.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "core/registries.h"
#include "enemies/chasing.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_agent.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::Chasing;
using isledrop::EnemySpawner;
using isledrop::HealthManager;
using isledrop::KillReward;

constexpr float kFrame = 0.25f;  // sums exactly, so the timers reach 5 and 60 on the dot

// The order is that in which the spawner fills in the pieces, and the tests compare by it: lacking
// > kAgent means that the agent's speed was written before the spawn ended.
enum Piece { kChasing, kAgent, kHealth, kReward, kNone };

// The "Zombie" template with every piece up to (not including) `lacking`.
SceneObject& zombieTemplate(gametest::GameWorld& w, Piece lacking = kNone) {
  // Leaves out the one piece named and still adds those after it, so that a test can see they were
  // not written.
  SceneObject& zombie = w.scene().createTemplate("Zombie");
  if (lacking != kChasing) zombie.addComponent<Chasing>();
  if (lacking != kAgent) zombie.addComponent<NavAgent>();
  if (lacking != kHealth) zombie.addComponent<HealthManager>().iszombie = true;
  if (lacking != kReward) zombie.addComponent<KillReward>();
  zombie.addComponent<AudioSource>().playOnAwake = false;
  return zombie;
}

// A spawner with four spawn points around the origin, each turned its own way, the player 100 m
// off, and the PrefabManager holding the "Zombie" template.
struct Waves {
  explicit Waves(Piece lacking = kNone) : zombie(zombieTemplate(w, lacking)) {
    w.object("PrefabManager").addComponent<isledrop::PrefabManager>().prefabs = {{"Zombie", &zombie}};
    player.transform().setPosition({0, 0, 100});
    spawner.target = &player;
    for (int i = 0; i < 4; ++i) {
      SceneObject& point = w.object("point" + std::to_string(i));
      point.transform().setPosition({10.0f * static_cast<float>(i), 0, -10});
      // Turned by 0, 90, 180 and 270 degrees, so a clone that took another point's rotation would
      // be noticed.
      point.transform().setRotation(quatFromEuler({0, 90.0f * static_cast<float>(i), 0}));
      spawner.spawnPoints.push_back(&point);
    }
  }
  // The zombies in the world, in spawn order.
  std::vector<SceneObject*> zombies() const {
    std::vector<SceneObject*> out;
    // Templates are not among the roots, so a Chasing found here belongs to a clone.
    for (size_t i = 0; i < w.scene().rootCount(); ++i)
      if (w.scene().root(i).getComponent<Chasing>()) out.push_back(&w.scene().root(i));
    return out;
  }

  // Declared first because the references below are created in this world, and mutable because
  // zombies() is const while it walks the scene.
  mutable gametest::GameWorld w;
  SceneObject& zombie;
  SceneObject& player = w.object("Player");
  EnemySpawner& spawner = w.object("EnemySpawner").addComponent<EnemySpawner>();
};

TEST(EnemySpawner, SpawnsAZombieAtEveryPointFiveSecondsAndAFrameApart) {
  Waves t;
  // 20 × 0.25 = 5 s. The spawn comes on the following frame, which finds the timer full, so a wave
  // takes 21 frames and the second one is out after 42.
  t.w.frames(20, kFrame);
  EXPECT_TRUE(t.zombies().empty()) << "the timer has just reached 5 s";
  t.w.frames(1, kFrame);
  const std::vector<SceneObject*> first = t.zombies();
  ASSERT_EQ(first.size(), 4u);
  for (size_t i = 0; i < first.size(); ++i) {
    const SceneObject& point = *t.spawner.spawnPoints[i].get();
    EXPECT_EQ(first[i]->transform().position(), point.transform().position());
    EXPECT_NEAR(glm::dot(first[i]->transform().rotation(), point.transform().rotation()), 1, 1e-6f);
    const auto& chasing = *first[i]->getComponent<Chasing>();
    EXPECT_EQ(chasing.target.get(), &t.player);
    EXPECT_FLOAT_EQ(chasing.damage, 15);
    EXPECT_FLOAT_EQ(first[i]->getComponent<NavAgent>()->speed, 1);
    EXPECT_FLOAT_EQ(first[i]->getComponent<NavAgent>()->angularSpeed, 200);
    EXPECT_FLOAT_EQ(first[i]->getComponent<HealthManager>()->health, 100);
    EXPECT_EQ(first[i]->getComponent<KillReward>()->exp, 3);
    EXPECT_EQ(first[i]->getComponent<KillReward>()->fund, 5);
  }
  t.w.frames(20, kFrame);
  EXPECT_EQ(t.zombies().size(), 4u);
  t.w.frames(1, kFrame);
  EXPECT_EQ(t.zombies().size(), 8u);

  // The first upgrade comes on the frame after the timer reaches 60 s.
  t.w.frames(240 - 42, kFrame);
  EXPECT_FLOAT_EQ(t.spawner.currentHealth, 100);
  t.w.frames(1, kFrame);
  EXPECT_FLOAT_EQ(t.spawner.currentHealth, 105);
  EXPECT_FLOAT_EQ(t.spawner.upgradeTimer, 0);
}

TEST(EnemySpawner, UpgradesGrowTheValuesUpToTheirCapsAndLeaveEarlierZombiesAsTheyWere) {
  Waves t;
  // The first frame copies the start values into the current ones, so anything done to the current
  // values before it would be overwritten.
  t.w.frames(1, kFrame);
  t.spawner.spawnTimer = t.spawner.respawnDuration;
  t.spawner.SpawnEnemy();
  const size_t before = engine::logLineCount();
  for (int i = 0; i < 10; ++i) t.spawner.UpgradeEnemy();
  EXPECT_EQ(engine::logLineCount() - before, 10u);
  EXPECT_EQ(engine::logLines().back(), "ENEMY UPGRADED");
  // Each upgrade adds 5 health, 0.2 speed, 2 damage, 1 EXP and 1 fund. The speed is compared
  // exactly, rounding error included, so multiplying 0.2 by the number of upgrades, which gives a
  // plain 3, would fail here.
  EXPECT_FLOAT_EQ(t.spawner.currentHealth, 150);
  EXPECT_EQ(t.spawner.currentMoveSpeed, 3.0000005f) << "ten single-precision steps of 0.2";
  EXPECT_FLOAT_EQ(t.spawner.currentDamage, 35);
  EXPECT_EQ(t.spawner.currentEXP, 13);
  EXPECT_EQ(t.spawner.currentFund, 15);

  t.spawner.spawnTimer = t.spawner.respawnDuration;
  t.spawner.SpawnEnemy();
  const std::vector<SceneObject*> zombies = t.zombies();
  ASSERT_EQ(zombies.size(), 8u);
  // Index 0 is from the first wave and 7 from the second. A zombie gets its values when it spawns,
  // so later upgrades don't reach it.
  EXPECT_FLOAT_EQ(zombies[0]->getComponent<HealthManager>()->health, 100);
  EXPECT_FLOAT_EQ(zombies[0]->getComponent<Chasing>()->damage, 15);
  EXPECT_FLOAT_EQ(zombies[7]->getComponent<HealthManager>()->health, 150);
  EXPECT_FLOAT_EQ(zombies[7]->getComponent<Chasing>()->damage, 35);
  EXPECT_EQ(zombies[7]->getComponent<NavAgent>()->speed, 3.0000005f);
  EXPECT_EQ(zombies[7]->getComponent<KillReward>()->exp, 13);
  EXPECT_EQ(zombies[7]->getComponent<KillReward>()->fund, 15);

  // Twenty upgrades in all. Speed stops after 15 steps (1 + 15 × 0.2 = 4, plus the rounding error)
  // and damage after 18 (15 + 18 × 2 = 51), while health, EXP and fund take all twenty: 200, 23
  // and 25.
  for (int i = 0; i < 10; ++i) t.spawner.UpgradeEnemy();
  EXPECT_FLOAT_EQ(t.spawner.currentHealth, 200);
  EXPECT_EQ(t.spawner.currentMoveSpeed, 4.0000005f) << "capped since the 15th upgrade";
  EXPECT_FLOAT_EQ(t.spawner.currentDamage, 51) << "capped since the 18th";
  EXPECT_EQ(t.spawner.currentEXP, 23);
  EXPECT_EQ(t.spawner.currentFund, 25);
}

TEST(EnemySpawner, AngularSpeedIsTheSpeedPlus120ButNeverUnder200) {
  // 1 + 120 = 121 is raised to 200, 80 + 120 = 200 is exactly the limit, and 85 + 120 = 205 lies
  // above it.
  for (const auto& [speed, angular] : {std::pair{1.0f, 200.0f}, {80.0f, 200.0f}, {85.0f, 205.0f}}) {
    Waves t;
    t.w.frames(1, kFrame);
    t.spawner.currentMoveSpeed = speed;
    t.spawner.spawnTimer = t.spawner.respawnDuration;
    t.spawner.SpawnEnemy();
    ASSERT_FALSE(t.zombies().empty());
    EXPECT_FLOAT_EQ(t.zombies().front()->getComponent<NavAgent>()->angularSpeed, angular) << "speed " << speed;
  }
}

TEST(EnemySpawner, ATemplateMissingAPieceEndsTheSpawnThere) {
  for (const Piece lacking : {kChasing, kAgent, kHealth, kReward}) {
    Waves t(lacking);
    // These differ from what the template's pieces hold (15, 3.5, 100 and 0), so a written value
    // can be told from an untouched one.
    t.spawner.startDamage = 20;
    t.spawner.startMoveSpeed = 2;
    t.spawner.startHealth = 70;
    t.spawner.startEXP = 9;
    t.w.frames(1, kFrame);
    t.spawner.spawnTimer = t.spawner.respawnDuration;
    t.spawner.SpawnEnemy();
    // The values are written to the template itself, which is why its pieces are read below.
    // Lacking kHealth, for example, it ends with damage 20 and speed 2, while exp is still 0 and
    // the angular speed 120.
    EXPECT_TRUE(t.zombies().empty()) << "lacking piece " << lacking;
    EXPECT_FLOAT_EQ(t.spawner.spawnTimer, 0) << "the timer restarts all the same";
    // The pieces before the missing one were written, those after it were not.
    if (auto* c = t.zombie.getComponent<Chasing>()) {
      EXPECT_FLOAT_EQ(c->damage, lacking > kChasing ? 20 : 15);
    }
    if (auto* a = t.zombie.getComponent<NavAgent>()) {
      EXPECT_FLOAT_EQ(a->speed, lacking > kAgent ? 2 : 3.5f) << "lacking piece " << lacking;
      EXPECT_FLOAT_EQ(a->angularSpeed, 120) << "the angular speed comes last";
    }
    if (auto* h = t.zombie.getComponent<HealthManager>()) {
      EXPECT_FLOAT_EQ(h->health, lacking > kHealth ? 70 : 100);
    }
    if (auto* r = t.zombie.getComponent<KillReward>()) {
      // The reward comes after the other three pieces, so whichever of them is missing, the spawn
      // ends before exp is written.
      EXPECT_EQ(r->exp, 0);
    }
  }
}

TEST(EnemySpawner, WithoutSpawnPointsOrAZombieNothingSpawns) {
  {
    Waves t;
    t.spawner.spawnPoints.clear();
    t.w.frames(22, kFrame);
    EXPECT_TRUE(t.zombies().empty());
    EXPECT_FLOAT_EQ(t.spawner.spawnTimer, kFrame) << "reset at the spawn, then counting again";
  }
  {
    Waves t;
    t.w.scene().find("PrefabManager")->getComponent<isledrop::PrefabManager>()->prefabs.clear();
    t.w.frames(22, kFrame);
    EXPECT_TRUE(t.spawner.enemies.empty());
    EXPECT_TRUE(t.zombies().empty());
  }
}

// ---- zombiespawner ----

TEST(zombiespawner, ClonesItsThreeZombiesAtTheirPlacesEveryTwentySeconds) {
  gametest::GameWorld w;
  auto& spawner = w.object("spawner").addComponent<isledrop::zombiespawner>();
  std::vector<SceneObject*> templates, places;
  for (int i = 0; i < 3; ++i) {
    templates.push_back(&w.scene().createTemplate("zombie" + std::to_string(i)));
    places.push_back(&w.object("place" + std::to_string(i)));
    places.back()->transform().setPosition({5.0f * static_cast<float>(i), 0, 3});
  }
  spawner.fstzombie = templates[0];
  spawner.seczombie = templates[1];
  spawner.thizombie = templates[2];
  spawner.first = places[0];
  spawner.second = places[1];
  spawner.third = places[2];
  const auto count = [&](const std::string& name) { return w.rootsNamed(name); };

  // 79 × 0.25 = 19.75 s. Unlike EnemySpawner's, this timer counts down from 20 and spawns on the
  // very frame that uses it up, the 80th, not one later.
  w.frames(79, kFrame);
  EXPECT_EQ(count("zombie0"), 0);
  w.frames(1, kFrame);  // 20 s
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(count("zombie" + std::to_string(i)), 1);
    EXPECT_EQ(w.scene().find("zombie" + std::to_string(i))->transform().position(), places[i]->transform().position());
  }
  EXPECT_FLOAT_EQ(spawner.spawntime, 20);

  spawner.third = nullptr;  // a missing place leaves only its zombie out
  w.frames(80, kFrame);
  EXPECT_EQ(count("zombie0"), 2);
  EXPECT_EQ(count("zombie2"), 1);
}

// ---- enemycoming ----

TEST(enemycoming, EachGroupComesAsTheCountdownPassesItsMark) {
  gametest::GameWorld w;
  auto& coming = w.object("coming").addComponent<isledrop::enemycoming>();
  std::vector<SceneObject*> groups;
  // Walks the nine fields by address, so that groups[i] is the object held by the field numbered i
  // + 1.
  for (auto* ref :
       {&coming.e1, &coming.e2, &coming.e3, &coming.e4, &coming.e5, &coming.e6, &coming.e7, &coming.e8, &coming.e9}) {
    groups.push_back(&w.object("group" + std::to_string(groups.size() + 1)));
    groups.back()->setActive(false);
    *ref = groups.back();
  }
  const auto active = [&] {
    std::vector<bool> on;
    for (const SceneObject* g : groups) on.push_back(g->activeSelf());
    return on;
  };

  // After 30 s the countdown from 500 stands at 470, which does not bring the first group yet; 469
  // does.
  w.frames(30, 1);
  EXPECT_EQ(active(), std::vector<bool>(9, false));
  w.frames(1, 1);  // 31 s
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
  // 469 - 200 = 269. Groups 2 to 4 all come in this one frame, so a long frame skips no mark that
  // it jumps over.
  w.frames(1, 200);  // one very long frame: down to 269
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true, true, false, false, false, false, false}));

  coming.e6 = nullptr;  // an empty group is passed over
  // Switched off by hand to show that a passed mark acts in later frames too, not just when it is
  // crossed: group 1 comes back on.
  groups[0]->setActive(false);
  w.frames(1, 500);
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true, true, true, false, true, true, true}))
      << "every passed mark keeps its group active";
  // 269 - 500 = -231, so the countdown does not stop at 0.
  EXPECT_LT(coming.ene, 0);
}

}  // namespace
