// The horde arena with its input script: the three spawners fill it, the zombies walk the mesh
// to the survivor and strike, the scripted shots kill, and the wave spawner's values grow.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "fixture.h"

namespace apptest {
namespace {

TEST(Horde, ZombiesComeFromEverySpawnerChaseTheSurvivorAndStrike) {
  registerTestTypes();
  const auto profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
  const std::string spawner = "EnemySpawner/EnemySpawner/";
  const std::vector<std::string> values = {"currentHealth", "currentMoveSpeed", "currentDamage", "currentEXP",
                                           "currentFund"};
  std::string trace;
  for (const std::string& v : values) trace += (trace.empty() ? "" : ",") + spawner + v;
  const std::string traceFile = (profile.parent_path() / "trace.jsonl").string();
  std::ostringstream out, err;
  const int code =
      app::runCli({"isledrop", "run", "horde", "--seconds", "30", "--input",
                   (scenesDir() / "horde-input.yaml").string(), "--scenes", scenesDir().string(), "--profile",
                   profile.string(), "--json", "--trace", trace, "--trace-every", "30", "--out", traceFile},
                  out, err);
  ASSERT_EQ(code, 0) << err.str();
  const auto s = nlohmann::json::parse(out.str());
  EXPECT_EQ(s["player"], "Survivor");
  // Five waves of four (5 s and a frame apart) and three from the north wall at 20 s, all
  // clones of the prefab's and the spawner's templates.
  int spawned = 0;
  for (const auto& [name, n] : s["spawns_by_template"].items()) spawned += n.get<int>();
  EXPECT_EQ(spawned, 5 * 4 + 3);
  EXPECT_EQ(s["kills_by_kind"], nlohmann::json({{"zombie", 2}})) << "both lurkers shot";
  EXPECT_EQ(s["deaths"], 2);
  // Every spawn point is more than 25 m from where the survivor stands: a strike means a zombie
  // walked the mesh all the way to it. Each strike bites once.
  EXPECT_GT(s["player_hits_taken"].get<int>(), 0);
  EXPECT_EQ(s["sounds_by_clip"]["zombie_bite"], s["player_hits_taken"]);
  EXPECT_GT(s["player_damage_taken"].get<double>(), 0);
  EXPECT_EQ(s["outcome"], "time_up") << "the survivor's health is far beyond a run's strikes";

  // One upgrade, at 20 s.
  std::ifstream lines(traceFile);
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  const auto end = nlohmann::json::parse(last);
  EXPECT_EQ(end[spawner + "currentHealth"], 105);
  EXPECT_EQ(end[spawner + "currentMoveSpeed"], 2.2);
  EXPECT_EQ(end[spawner + "currentDamage"], 17);
  EXPECT_EQ(end[spawner + "currentEXP"], 4);
  EXPECT_EQ(end[spawner + "currentFund"], 6);
}

}  // namespace
}  // namespace apptest
