// The horde arena with its input script: the three spawners fill it, the zombies walk the mesh
// to the survivor and strike, the scripted shots kill, and the wave spawner's values grow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "fixture.h"

namespace apptest {
namespace {

TEST(Horde, ZombiesComeFromEverySpawnerChaseTheSurvivorAndStrike) {
  registerTestTypes();
  const auto profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
  std::ostringstream out, err;
  const int code = app::runCli(
      {"isledrop", "run", "horde", "--seconds", "30", "--input", (scenesDir() / "horde-input.yaml").string(),
       "--scenes", scenesDir().string(), "--profile", profile.string(), "--json"},
      out, err);
  ASSERT_EQ(code, 0) << err.str();
  const auto s = nlohmann::json::parse(out.str());
  // Five waves of four (5 s and a frame apart), three from the north wall at 20 s, and the
  // two lurkers of the first group at 10 s.
  EXPECT_EQ(s["zombies_spawned"], 5 * 4 + 3 + 2);
  EXPECT_EQ(s["zombie_kills"], 2) << "both lurkers shot";
  EXPECT_EQ(s["zombies"], 23);
  // Every spawn point is more than 25 m from where the survivor stands: a strike means a zombie
  // walked the mesh all the way to it.
  EXPECT_GT(s["zombie_strikes"].get<int>(), 0);
  // One upgrade, at 20 s.
  EXPECT_EQ(s["spawner_health"], 105);
  EXPECT_EQ(s["spawner_move_speed"], 2.2);
  EXPECT_EQ(s["spawner_damage"], 17);
  EXPECT_EQ(s["spawner_exp"], 4);
  EXPECT_EQ(s["spawner_fund"], 6);
}

}  // namespace
}  // namespace apptest
