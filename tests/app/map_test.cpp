// The map, the default scene, played by `isledrop` alone with its input script: what the
// summary says happened is what the script had the player do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "core/keepscore.h"
#include "fixture.h"

namespace apptest {
namespace {

class Map : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    isledrop::Keepscore::Score = 0;  // the score outlives scenes; count this test's run only
    profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
  }
  std::filesystem::path profile;
};

int sumOf(const nlohmann::json& s, const std::string& prefix) {
  int n = 0;
  for (const auto& [key, value] : s.items())
    if (key.starts_with(prefix)) n += value.get<int>();
  return n;
}

TEST_F(Map, TheDefaultPlayWalksFightsAndDrownsAndTheSummarySaysSo) {
  std::ostringstream out, err;
  ASSERT_EQ(
      app::runCli({"isledrop", "--scenes", scenesDir().string(), "--profile", profile.string(), "--json"}, out, err), 0)
      << err.str();
  const auto s = nlohmann::json::parse(out.str());
  EXPECT_EQ(s["scene"], "map");

  // Down the rock, the sprint, the walk to the partner and into the pool.
  EXPECT_GT(s["distance_walked"].get<double>(), 25);
  EXPECT_NEAR(s["distance_sprinted"].get<double>(), 0.8 * 12.5, 0.3) << "0.8 s at the sprint speed";
  // Of the two ledges only the 5 m one leaves no ground within reach: one stylish fall, and a
  // roll after it besides the first landing's.
  EXPECT_EQ(s["played_stylefall"], 1);
  EXPECT_EQ(s["played_roll"], 2);
  EXPECT_EQ(s["played_jump1"], 1);
  EXPECT_EQ(s["leans"], 2) << "right, then straight over to the left";
  // The steps sound like the painting under them: stone on the rock, grass on the beach, mud
  // round the pool.
  for (const char* ground : {"sound_step_stone", "sound_step_grass", "sound_step_mud"})
    EXPECT_GT(sumOf(s, ground), 0) << ground;

  // Crouch and stand, prone and stand, then the firing set for each press of the trigger.
  EXPECT_GE(s["stance_changes"].get<int>(), 4);
  const std::string stances = s["stances"];
  EXPECT_TRUE(stances.starts_with("standing > crouching > standing > prone > standing > firing > standing")) << stances;

  // The rifle's shots, the rocket and the pan: every counted target went down.
  EXPECT_GT(s["shots"].get<int>(), 0);
  EXPECT_EQ(s["m4a1_shots"], s["shots"]) << "the one gun in hand fired them all";
  EXPECT_EQ(s["sound_rpg_launch"], 1);
  EXPECT_EQ(s["played_panandkat"], 1);
  for (const char* branch : {"female_fighter", "tank", "helicopter", "zombie", "car"})
    EXPECT_EQ(s[std::string("deaths_") + branch], 1) << branch;
  EXPECT_EQ(s["deaths_male_fighter"], 2) << "the lane's and the sparring partner";
  EXPECT_EQ(s["alive"], 0);

  // Full health until the partner's punches, then the pool: dead at the next tick.
  const auto health = s["health_over_time"];
  ASSERT_FALSE(health.empty());
  EXPECT_EQ(health.front(), 100);
  EXPECT_EQ(health.back(), 0);
  bool hurtButAlive = false;
  for (const auto& h : health) hurtButAlive |= h.get<double>() > 0 && h.get<double>() < 100;
  EXPECT_TRUE(hurtButAlive);
  EXPECT_EQ(s["died"], true);
  EXPECT_GT(s["died_at"].get<double>(), 15);
  EXPECT_LT(s["died_at"].get<double>(), 19);
  EXPECT_EQ(s["lose_screen"], "shown");
  EXPECT_EQ(s["sound_player_death"], 1);
}

TEST_F(Map, TheSceneAndItsInputValidate) {
  std::ostringstream out, err;
  EXPECT_EQ(app::runCli({"isledrop", "validate", "map", "--scenes", scenesDir().string()}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "ok " + (scenesDir() / "map.yaml").string() + "\nok " + (scenesDir() / "map-input.yaml").string() + "\n");
}

}  // namespace
}  // namespace apptest
