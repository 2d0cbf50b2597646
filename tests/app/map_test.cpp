// The map, the default scene, played by `isledrop` alone with its input script: what the
// summary says happened is what the script had the player do, and what the bots did to it, as
// the game's events told it.
#include <gtest/gtest.h>

#include <fstream>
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
    events = profile.parent_path() / "events.jsonl";
  }
  std::filesystem::path profile, events;
};

int sumOf(const nlohmann::json& counts) {
  int n = 0;
  for (const auto& [key, value] : counts.items()) n += value.get<int>();
  return n;
}

// The player's health as each damage event left it, and whether it rose between two of them.
struct HealthStory {
  std::vector<double> after;
  bool healed = false;
};
HealthStory healthOf(const std::filesystem::path& events, const std::string& player) {
  HealthStory story;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["kind"] != "damage" || e["object"] != player) continue;
    const double before = e["health"].get<double>() + e["amount"].get<double>();
    if (!story.after.empty() && before > story.after.back() + 1e-3) story.healed = true;
    story.after.push_back(e["health"].get<double>());
  }
  return story;
}

TEST_F(Map, TheDefaultPlayWalksFightsAndDrownsAndTheSummarySaysSo) {
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "--scenes", scenesDir().string(), "--profile", profile.string(), "--json",
                         "--events", events.string()},
                        out, err),
            0)
      << err.str();
  const auto s = nlohmann::json::parse(out.str());
  EXPECT_EQ(s["scene"], "map");
  EXPECT_EQ(s["player"], "remy");

  // Of the two ledges only the 5 m one leaves no ground within reach: one stylish fall, and a
  // roll after it besides the first landing's.
  const auto& states = s["animation_states_entered"];
  EXPECT_EQ(states["stylefall"], 1);
  EXPECT_EQ(states["roll"], 2);
  EXPECT_EQ(states["jump1"], 1);
  EXPECT_EQ(states["panandkat"], 1);
  EXPECT_EQ(states["gt"], 1) << "the grenade throw";
  // The steps sound like the painting under them: stone on the rock, grass on the beach, mud
  // round the pool.
  const auto& sounds = s["sounds_by_clip"];
  for (const char* ground : {"step_stone", "step_grass", "step_mud"}) {
    int steps = 0;
    for (const auto& [clip, n] : sounds.items())
      if (clip.starts_with(ground)) steps += n.get<int>();
    EXPECT_GT(steps, 0) << ground;
  }

  // Crouch and stand, prone and stand, then the firing set for each press of the trigger.
  const auto stances = s["stances"].get<std::vector<std::string>>();
  const std::vector<std::string> opening = {"crouching", "standing", "prone", "standing", "firing", "standing"};
  ASSERT_GE(stances.size(), opening.size());
  EXPECT_EQ(std::vector<std::string>(stances.begin(), stances.begin() + 6), opening);

  // The rifle's shots, the rocket, the grenade and the pan: every counted target in the lane
  // went down, and the grenade felled the gunner bot east of the firing line.
  EXPECT_GT(s["player_shots"].get<int>(), 0);
  EXPECT_EQ(s["shots_by_weapon"]["m4a1"], s["player_shots"]) << "the one gun in hand fired them all";
  EXPECT_GT(s["player_hits"].get<int>(), 0);
  EXPECT_LE(s["player_hits"].get<int>(), s["player_shots"].get<int>()) << "one pellet a shot";
  EXPECT_EQ(s["player_head_hits"], 2);
  EXPECT_EQ(sounds["rpg_launch"], 2) << "remy's rocket and the east gunner bot's";
  EXPECT_EQ(sounds["grenade_throw"], 2) << "remy's and the one the south gunner bot lobs after it";
  EXPECT_EQ(sounds["blast_small"], 1) << "the bot's fused grenade; remy's bursts on contact";
  const auto& kills = s["kills_by_kind"];
  for (const char* kind : {"female_fighter", "tank", "helicopter", "zombie"}) EXPECT_EQ(kills[kind], 1) << kind;
  EXPECT_EQ(kills["male_fighter"], 3) << "the lane's, the sparring partner and the east gunner bot";
  EXPECT_EQ(s["kills"], 7);
  EXPECT_EQ(s["deaths_by_branch"]["car"], 1) << "a death, but no kill";
  EXPECT_EQ(s["deaths"], 9) << "the seven kills, the car and remy";
  EXPECT_EQ(sumOf(s["kills_by_killer"]), 7);
  EXPECT_EQ(s["kills_by_killer"]["remy"], s["player_kills"]);
  EXPECT_GE(s["player_kills"].get<int>(), 4) << "the lane's targets fell to the rifle";

  // The bots fight back: the east bot's rocket at remy on the terrace in the first second, the
  // gunner bots' hits at the firing line (2 each), the turret's burst, then the partner's
  // punches; the health kit, then the pool: dead at the next tick.
  int botHits = 0;
  for (const auto& [shooter, n] : s["hits_by_shooter"].items())
    if (shooter.starts_with("bots_")) botHits += n.get<int>();
  EXPECT_GE(botHits, 4);
  EXPECT_EQ(s["hits_by_weapon"]["bot_ak"], botHits);
  const HealthStory health = healthOf(events, "remy");
  ASSERT_GE(health.after.size(), 5u);
  EXPECT_LT(health.after.front(), 100) << "the rocket";
  EXPECT_TRUE(health.healed) << "the health kit";
  EXPECT_EQ(s["health_left"], 0);
  EXPECT_EQ(s["player_hits_taken"], health.after.size());
  EXPECT_EQ(s["outcome"], "died");
  EXPECT_GT(s["died_at"].get<double>(), 15);
  EXPECT_LT(s["died_at"].get<double>(), 19);
  EXPECT_EQ(sounds["player_death"], 1);
}

TEST_F(Map, TheSceneAndItsInputValidate) {
  std::ostringstream out, err;
  EXPECT_EQ(app::runCli({"isledrop", "validate", "map", "--scenes", scenesDir().string()}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "ok " + (scenesDir() / "map.yaml").string() + "\nok " + (scenesDir() / "map-input.yaml").string() + "\n");
}

}  // namespace
}  // namespace apptest
