// The battle match, the default scene, played by `isledrop` alone with its input script: the
// sky drop's phases, the loot, the crate and the fight as the summary folds them from the
// game's events; and the same script over an island missing a part of the drop or the loot,
// where the summary says what never happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "fixture.h"

namespace apptest {
namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Battle : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
    std::filesystem::remove(profile);  // left by an earlier run of the suite
  }
  // `isledrop` alone, or `run battle` with `args` after it; the summary as JSON.
  nlohmann::json play(std::vector<std::string> args) {
    std::vector<std::string> argv = {"isledrop"};
    argv.insert(argv.end(), args.begin(), args.end());
    for (const std::string& a : {std::string("--scenes"), scenesDir().string(), std::string("--profile"),
                                 profile.string(), std::string("--json")})
      argv.push_back(a);
    std::ostringstream out, err;
    EXPECT_EQ(app::runCli(argv, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
  }
  std::filesystem::path profile;
};

TEST_F(Battle, TheDefaultPlayDropsLootsEveryKindAndFights) {
  const auto events = profile.parent_path() / "events.jsonl";
  const auto s = play({"--events", events.string()});
  EXPECT_EQ(s["scene"], "battle");
  EXPECT_EQ(s["simulated_seconds"], 60);
  EXPECT_EQ(s["player"], "remy") << "followed from its seat on the plane to the ground";

  // Out at the dive (3 s), the parachute by its button in its band of air, down at 6.2 s.
  EXPECT_EQ(s["phase"], "ground");
  const auto& at = s["phases_reached_at"];
  ASSERT_TRUE(at.contains("plane") && at.contains("free_fall") && at.contains("parachute") && at.contains("ground"))
      << at;
  EXPECT_NEAR(at["free_fall"].get<double>(), 3, 0.05);
  EXPECT_LT(at["free_fall"].get<double>(), at["parachute"].get<double>());
  EXPECT_LT(at["parachute"].get<double>(), at["ground"].get<double>());
  EXPECT_EQ(s["stances"][0], "free_fall");
  EXPECT_EQ(s["stances"][1], "parachute");
  EXPECT_EQ(s["stances"][2], "standing") << "the landing roll's";

  // Every kind on the strip, and the crate the flare called in: its box is the second ammo.
  EXPECT_EQ(
      s["pickups_by_item"],
      nlohmann::json(
          {{"ak47", 5}, {"ammopickup", 2}, {"flareloot", 1}, {"grenadepk", 2}, {"healtkit", 1}, {"scopeloot", 5}}));
  EXPECT_EQ(s["items_picked"], 16);

  // The M4A1, the last gun picked, fells the zombies that walk down from the north; a gunner
  // bot's grenade reaches remy.
  EXPECT_EQ(s["shots_by_weapon"]["m4a1"], s["player_shots"]);
  EXPECT_GE(s["kills_by_kind"]["zombie"].get<int>(), 1);
  EXPECT_EQ(s["kills_by_killer"]["remy"], s["player_kills"]);
  EXPECT_GT(s["player_hits_taken"].get<int>(), 0);
  EXPECT_LT(s["health_left"].get<double>(), 100);
  EXPECT_EQ(s["outcome"], "time_up");
  EXPECT_EQ(s["outfit"], nlohmann::json::object()) << "a fresh profile wears nothing from the wardrobe";

  // The car: in by its button's operation, through the speed trap too fast, and out again;
  // on the way it runs down the gunner bot from the west.
  EXPECT_EQ(s["events_by_kind"]["car"], 2);
  EXPECT_EQ(s["events_by_kind"]["speeding"], 1);
  EXPECT_EQ(s["kills_by_kind"]["male_fighter"], 1);

  // The crates drawn, the crowd on every core: a second run tells the same events, byte for byte.
  const auto again = profile.parent_path() / "events-again.jsonl";
  std::filesystem::remove(profile);
  play({"--events", again.string()});
  const std::string told = contentsOf(events);
  EXPECT_NE(told.find(R"("kind":"skydrop","object":"remy","phase":"ground")"), std::string::npos);
  EXPECT_EQ(told, contentsOf(again));
}

TEST_F(Battle, TheOutcomeBlockTellsThePhaseTheItemsTheKillsAndTheHealth) {
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "--scenes", scenesDir().string(), "--profile", profile.string()}, out, err), 0)
      << err.str();
  const std::string block = out.str();
  for (const char* row : {"scene          battle", "phase          ground", "items picked   16 (ak47 5, ",
                          "kills          ", "health left    "})
    EXPECT_NE(block.find(row), std::string::npos) << row << " in\n" << block;
  EXPECT_EQ(block.find("outfit"), std::string::npos) << "nothing worn, no row:\n" << block;
}

// What the wardrobe's script buys and wears is what the battle that follows on the same profile
// puts on: the outfit's report, its row, and the materials and models the trace reads.
TEST_F(Battle, TheWardrobesOutfitIsWornInTheMatchThatFollows) {
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "run", "wardrobe", "--input", (scenesDir() / "wardrobe-input.yaml").string(),
                         "--scenes", scenesDir().string(), "--profile", profile.string()},
                        out, err),
            0)
      << err.str();

  const auto trace = profile.parent_path() / "outfit-trace.jsonl";
  const auto s = play({"run", "battle", "--seconds", "4", "--trace-every", "4", "--out", trace.string(), "--trace",
                       "remy/Outfit/Shirt/Renderer/material,remy/Outfit/Pants/Renderer/material,"
                       "remy/Outfit/Caps/Cap4/activeSelf,remy/Outfit/Caps/Cap1/activeSelf,"
                       "remy/Outfit/Hair/Hair2/activeSelf,remy/Rig/WeaponHolder/Guns/SN/Renderer/material,"
                       "UI/InGameUI/Sky/PlaneColour/activeSelf"});
  EXPECT_EQ(s["outfit"], nlohmann::json({{"shirt", "shirt3"},
                                         {"pants", "pant1"},
                                         {"cap", "pnt4"},
                                         {"hair", "pat2"},
                                         {"gloo_wall_skin", "pan2"},
                                         {"plane_and_car_skin", "pant1"},
                                         {"gun_skin", "pant6"}}));

  // Before the first frame the scene's own look; from then on the worn one.
  std::istringstream lines(contentsOf(trace));
  std::string first, last;
  std::getline(lines, first);
  std::getline(lines, last);
  const auto before = nlohmann::json::parse(first), worn = nlohmann::json::parse(last);
  EXPECT_EQ(before["remy/Outfit/Shirt/Renderer/material"], "asset:dye_1");
  EXPECT_EQ(worn["remy/Outfit/Shirt/Renderer/material"], "asset:dye_3");
  EXPECT_EQ(worn["remy/Outfit/Pants/Renderer/material"], "asset:dye_1");
  EXPECT_EQ(worn["remy/Outfit/Caps/Cap4/activeSelf"], true);
  EXPECT_EQ(worn["remy/Outfit/Caps/Cap1/activeSelf"], false);
  EXPECT_EQ(worn["remy/Outfit/Hair/Hair2/activeSelf"], true);
  EXPECT_EQ(worn["remy/Rig/WeaponHolder/Guns/SN/Renderer/material"], "asset:dye_6");
  EXPECT_EQ(worn["UI/InGameUI/Sky/PlaneColour/activeSelf"], true) << "plane-and-car skin 1 shows the colour button";

  std::ostringstream block, err2;
  ASSERT_EQ(app::runCli({"isledrop", "run", "battle", "--seconds", "1", "--scenes", scenesDir().string(), "--profile",
                         profile.string()},
                        block, err2),
            0)
      << err2.str();
  EXPECT_NE(block.str().find("outfit         shirt shirt3, pants pant1, cap pnt4, hair pat2, "), std::string::npos)
      << block.str();
}

// The difficulty the menu stored decides whether the helicopter comes: only "hard" shows it,
// and then it flies its route once the opponents come on at the landing.
TEST_F(Battle, OnlyTheHardDifficultyBringsTheHelicopter) {
  const struct {
    const char* name;
    const char* difficulty;  // null: never chosen
    bool comes;
  } cases[] = {{"never_chosen", nullptr, false}, {"easy", "easy", false}, {"hard", "hard", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(profile);
    std::ostringstream out, err;
    if (c.difficulty) {
      ASSERT_EQ(app::runCli(
                    {"isledrop", "profile", "set", "helicopter", c.difficulty, "--text", "--profile", profile.string()},
                    out, err),
                0)
          << err.str();
    }
    const auto trace = profile.parent_path() / (std::string(c.name) + ".jsonl");
    play({"run", "battle", "--seconds", "12", "--trace-every", "6", "--out", trace.string(), "--trace",
          "Enemies/Helicopter/activeSelf,Enemies/Helicopter/position"});
    std::istringstream lines(contentsOf(trace));
    std::vector<nlohmann::json> at;
    for (std::string line; std::getline(lines, line);) at.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[2]["Enemies/Helicopter/activeSelf"], c.comes);
    EXPECT_EQ(at[1]["Enemies/Helicopter/position"] != at[2]["Enemies/Helicopter/position"], c.comes)
        << "it flies only once it is there";
  }
}

// The default script over an island with a part switched off before the first frame: the run
// goes on, and the summary tells only what happened.
TEST_F(Battle, PartsMissingFromTheIslandLeaveTheirStepsUntold) {
  const std::string battleInput = contentsOf(scenesDir() / "battle-input.yaml");
  const struct {
    const char* name;
    std::vector<const char*> switchedOff;
    const char* phase;
    std::vector<const char*> phasesReached;
    int itemsPicked;
  } cases[] = {
      // No clock: the plane flies on, but the dive button never shows and nobody throws remy out.
      {"no_clock", {"Flight"}, "plane", {"plane"}, 0},
      // No bands of air: no parachute button and no parachute; remy falls to the ground.
      {"no_parachute_volumes", {"ParaButtonZone", "ParaZone"}, "ground", {"plane", "free_fall", "ground"}, 16},
      // No loot on the strip: nothing to take, no flare, so no crate either.
      {"no_loot", {"Loot"}, "ground", {"plane", "free_fall", "parachute", "ground"}, 0},
      // No pick-up flag ("pickuplo"): the shared button sets nothing the items can find, and
      // the guns, taken by their own buttons, are all the loot there is.
      {"no_pickup_flag", {"pickuplo"}, "ground", {"plane", "free_fall", "parachute", "ground"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input;
    for (const char* path : c.switchedOff) input += std::string("- {at: 0, deactivate: ") + path + "}\n";
    const auto file = scratchFile(std::string(c.name) + ".yaml", input + battleInput);
    const auto s = play({"run", "battle", "--seconds", "60", "--input", file.string()});
    EXPECT_EQ(s["phase"], c.phase);
    std::vector<std::pair<double, std::string>> when;
    for (const auto& [phase, t] : s["phases_reached_at"].items()) when.emplace_back(t.get<double>(), phase);
    std::sort(when.begin(), when.end());
    std::vector<std::string> reached;
    for (const auto& [t, phase] : when) reached.push_back(phase);
    EXPECT_EQ(reached, std::vector<std::string>(c.phasesReached.begin(), c.phasesReached.end()));
    EXPECT_EQ(s["items_picked"], c.itemsPicked);
  }
}

TEST_F(Battle, TheSceneAndItsInputValidate) {
  std::ostringstream out, err;
  EXPECT_EQ(app::runCli({"isledrop", "validate", "battle", "--scenes", scenesDir().string()}, out, err), 0)
      << err.str();
}

}  // namespace
}  // namespace apptest
