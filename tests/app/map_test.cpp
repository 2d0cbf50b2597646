// The map, the default scene, played by `isledrop` alone with its input script: what the
// summary says happened is what the script had the player do, and what the bots did to it.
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

  // The rifle's shots, the rocket, the grenade and the pan: every counted target in the lane
  // went down, and the grenade felled the gunner bot east of the firing line.
  EXPECT_GT(s["shots"].get<int>(), 0);
  EXPECT_EQ(s["m4a1_shots"], s["shots"]) << "the one gun in hand fired them all";
  EXPECT_EQ(s["sound_rpg_launch"], 2) << "remy's rocket and the east gunner bot's";
  EXPECT_EQ(s["played_panandkat"], 1);
  EXPECT_EQ(s["grenades_thrown"], 1);
  EXPECT_EQ(s["played_gt"], 1);
  EXPECT_EQ(s["sound_grenade_throw"], 2) << "remy's and the one the south gunner bot lobs after it";
  EXPECT_EQ(s["sound_blast_small"], 1) << "the bot's fused grenade; remy's bursts on contact";
  for (const char* branch : {"female_fighter", "tank", "helicopter", "zombie", "car"})
    EXPECT_EQ(s[std::string("deaths_") + branch], 1) << branch;
  EXPECT_EQ(s["deaths_male_fighter"], 3) << "the lane's, the sparring partner and the east gunner bot";
  EXPECT_EQ(s["bots"], 5);
  EXPECT_EQ(s["bots_alive"], 4) << "the south gunner bot, the gloo-wall bot and the two walker bots";
  EXPECT_EQ(s["alive"], 4);
  // The grenade's blast left the gloo-wall bot at 30: its wall stands beside the lane's.
  EXPECT_EQ(s["targets_standing"], 6) << "the lane's wall, the dropped wall and the four bots";

  // The bots fight back: the east bot's rocket at remy on the terrace in the first second, the
  // gunner bots' hits at the firing line (2 each), the turret's burst, then the partner's
  // punches; the health kit, then the pool: dead at the next tick.
  EXPECT_GE(s["bot_gun_hits"].get<int>(), 4);
  EXPECT_EQ(s["bot_gun_damage"], 2 * s["bot_gun_hits"].get<int>());
  EXPECT_EQ(s["health_kits_used"], 1);
  const auto health = s["health_over_time"];
  ASSERT_GE(health.size(), 15u);
  EXPECT_EQ(health.front(), 100);
  EXPECT_LT(health[1].get<double>(), 100) << "the rocket";
  EXPECT_EQ(health.back(), 0);
  bool hurtButAlive = false;
  for (const auto& h : health) hurtButAlive |= h.get<double>() > 0 && h.get<double>() < 100;
  EXPECT_TRUE(hurtButAlive);
  bool kitHealed = false;
  for (size_t i = 1; i < health.size(); ++i) kitHealed |= health[i].get<double>() > health[i - 1].get<double>();
  EXPECT_TRUE(kitHealed);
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
