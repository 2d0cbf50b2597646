#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/cli.h"
#include "app/run.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "fixture.h"

namespace apptest {
namespace {

const std::string kRifle = "remy/Head/WeaponHolder/Rifle";
const std::string kShotgun = "remy/Head/WeaponHolder/Shotgun";

// The shooting range with its input script.
class Range : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    isledrop::Keepscore::Score = 0;  // the score outlives scenes; count this test's run only
    profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
    options.scene = (scenesDir() / "range.yaml").string();
    options.input = scenesDir() / "range-input.yaml";
    options.profile = profile;
    options.seconds = 20;
  }
  std::string trace(const app::RunOptions& o) {
    std::ostringstream out, progress;
    app::runScene(app::SceneCatalog(scenesDir()), o, out, progress);
    return out.str();
  }
  std::filesystem::path profile;
  app::RunOptions options;
};

// What the scene's targets pay, read from the scene itself so that retuning it keeps the test.
struct Rewards {
  int targets = 0, exp = 0, fund = 0;
};
Rewards rewardsOnTheRange() {
  engine::Runtime runtime;
  const auto scene = app::SceneCatalog(scenesDir()).load(runtime, "range");
  Rewards r;
  for (size_t i = 0; i < scene->rootCount(); ++i)
    for (const isledrop::KillReward* k : scene->root(i).getComponentsInChildren<isledrop::KillReward>(true)) {
      ++r.targets;
      r.exp += k->exp;
      r.fund += k->fund;
    }
  return r;
}

// The last line of a trace of `fields`, read after the run: what the economy and the guns hold.
nlohmann::json lastTraceLine(const std::string& trace) {
  std::istringstream lines(trace);
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  return nlohmann::json::parse(last);
}

TEST_F(Range, ItsPlayKillsEveryTargetOnceAndPaysEachReward) {
  const std::string fund = "GameManager/FundSystem/fund", level = "GameManager/LevelSystem/level",
                    exp = "GameManager/LevelSystem/exp", needed = "GameManager/LevelSystem/requireExp";
  const std::string rifleLoaded = kRifle + "/WeaponBase/loadedBullets", rifleSpare = kRifle + "/WeaponBase/bulletsLeft",
                    shotgunLoaded = kShotgun + "/WeaponBase/loadedBullets",
                    shotgunSpare = kShotgun + "/WeaponBase/bulletsLeft";
  const std::string traceFile = (profile.parent_path() / "trace.jsonl").string();
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "run", "range", "--seconds", "20", "--input", options.input.string(), "--scenes",
                         scenesDir().string(), "--profile", profile.string(), "--json", "--out", traceFile, "--trace",
                         fund + "," + level + "," + exp + "," + needed + "," + rifleLoaded + "," + rifleSpare + "," +
                             shotgunLoaded + "," + shotgunSpare,
                         "--trace-every", "20"},
                        out, err),
            0)
      << err.str();
  const auto s = nlohmann::json::parse(out.str());
  EXPECT_EQ(s["scene"], "range");

  for (const char* kind : {"male_fighter", "female_fighter", "tank", "helicopter", "zombie"})
    EXPECT_EQ(s["kills_by_kind"][kind], 1) << kind;
  EXPECT_EQ(s["deaths_by_branch"]["car"], 1);
  EXPECT_EQ(s["deaths"], 6);
  EXPECT_EQ(s["kills"], 5) << "six deaths, but the car's is no kill";
  EXPECT_EQ(s["kills_by_killer"]["remy"], 5);
  EXPECT_EQ(s["outcome"], "time_up");

  // One payment per target: a dead target's colliders go at the killing hit, so no later shot
  // finds it dead and pays again.
  const Rewards paid = rewardsOnTheRange();
  ASSERT_EQ(paid.targets, 7);
  EXPECT_EQ(isledrop::Keepscore::Score, paid.targets);
  std::stringstream trace;
  trace << std::ifstream(traceFile).rdbuf();
  const auto end = lastTraceLine(trace.str());
  EXPECT_EQ(end[fund], paid.fund);
  // Reaching level L from 1 takes 15 L (L - 1) experience.
  int reached = 1;
  while (15 * (reached + 1) * reached <= paid.exp) ++reached;
  EXPECT_EQ(end[level], reached);
  EXPECT_EQ(end[exp], paid.exp - 15 * reached * (reached - 1));
  EXPECT_EQ(end[needed], 30 * reached);

  // Magazine: 10 in, 20 spare; 18 shots, one refill of 10. Tube: 4 in, 8 spare; 3 shots with
  // two shells inserted after the second.
  EXPECT_EQ(s["shots_by_weapon"]["m4a1"], 18);
  EXPECT_EQ(end[rifleLoaded], 2);
  EXPECT_EQ(end[rifleSpare], 10);
  EXPECT_EQ(s["shots_by_weapon"]["m870"], 3);
  EXPECT_EQ(end[shotgunLoaded], 3);
  EXPECT_EQ(end[shotgunSpare], 6);
  EXPECT_EQ(s["player_shots"], 21);
  // Every rifle shot finds a target in the lane and all eight pellets of each shotgun shot the
  // gloo wall; the two on the male fighter's head are the head hits.
  EXPECT_EQ(s["hits_by_weapon"]["m4a1"], 18);
  EXPECT_EQ(s["hits_by_weapon"]["m870"], 3 * 8);
  EXPECT_EQ(s["head_hits"], 2);

  // Each clip: who plays it and how often.
  const std::vector<std::pair<const char*, int>> sounds = {
      {"headshot", 2},  // both hits on the male fighter's head
      {"male_death", 1},
      {"female_death", 1},
      {"zombie_death", 1},
      {"tank_explosion", 1},
      {"heli_explosion", 2},       // the helicopter and the car
      {"rifle_dry", 1},            // the pull on an empty magazine
      {"rifle_shot", 18 * 2 + 2},  // per shot, per hit, and per headshot
      {"shotgun_shot", 3 * 9},     // per shot and per pellet, all eight on the wall
  };
  int total = 0;
  for (const auto& [clip, n] : sounds) {
    EXPECT_EQ(s["sounds_by_clip"][clip], n) << clip;
    total += n;
  }
  EXPECT_EQ(s["sounds"], total) << "no clip beyond those";
}

TEST_F(Range, TheSameRunWritesTheSameTraceBytes) {
  options.trace = {"Targets/MaleFighter/Head/HealthManager/health",
                   "Targets/Tank/HealthManager/health",
                   "Targets/GlooWall/HealthManager/health",
                   kRifle + "/WeaponBase/loadedBullets",
                   kShotgun + "/WeaponBase/loadedBullets",
                   "remy/lastandfirstscreen/kills",
                   "GameManager/FundSystem/fund",
                   kRifle + "/ShootPoint/position",
                   "time"};
  options.traceEvery = 0.25;
  const std::string first = trace(options);
  EXPECT_EQ(trace(options), first);
  app::RunOptions noInput = options;
  noInput.input.clear();
  EXPECT_NE(trace(noInput), first) << "without its input nothing is shot";
}

// Both reload kinds, seen frame by frame through the hand animations and the ammunition.
TEST_F(Range, TheRifleSwapsItsMagazineAndTheShotgunInsertsOneShellPerCycle) {
  options.trace = {kRifle + "/Animator/state", kRifle + "/WeaponBase/loadedBullets", kShotgun + "/Animator/state",
                   kShotgun + "/WeaponBase/loadedBullets"};
  options.traceEvery = 1.0 / 60;
  std::istringstream lines(trace(options));
  std::set<std::string> rifleStates, shotgunStates;
  std::vector<int> rifleLoads, shotgunLoads;  // each change, in order
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    rifleStates.insert(j[kRifle + "/Animator/state"].get<std::string>());
    shotgunStates.insert(j[kShotgun + "/Animator/state"].get<std::string>());
    if (const int n = j[kRifle + "/WeaponBase/loadedBullets"]; rifleLoads.empty() || rifleLoads.back() != n)
      rifleLoads.push_back(n);
    if (const int n = j[kShotgun + "/WeaponBase/loadedBullets"]; shotgunLoads.empty() || shotgunLoads.back() != n)
      shotgunLoads.push_back(n);
  }
  EXPECT_TRUE(rifleStates.count("FPSHand|Reload"));
  EXPECT_TRUE(rifleStates.count("FPSHand|FireLast")) << "the magazine's last bullet";
  EXPECT_FALSE(rifleStates.count("FPSHand|ReloadInsert"));
  for (const char* state : {"FPSHand|ReloadStart", "FPSHand|ReloadInsert", "FPSHand|ReloadEnd"})
    EXPECT_TRUE(shotgunStates.count(state)) << state;
  EXPECT_FALSE(shotgunStates.count("FPSHand|Reload"));

  // 0 at t = 0, before the weapons' start fills them.
  EXPECT_EQ(rifleLoads, (std::vector<int>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2}))
      << "the whole magazine at once";
  EXPECT_EQ(shotgunLoads, (std::vector<int>{0, 4, 3, 2, 3, 4, 3})) << "one shell at a time";
}

TEST_F(Range, TheSceneAndItsInputValidate) {
  std::ostringstream out, err;
  EXPECT_EQ(app::runCli({"isledrop", "validate", "range", "--scenes", scenesDir().string()}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "ok " + (scenesDir() / "range.yaml").string() + "\nok " +
                           (scenesDir() / "range-input.yaml").string() + "\n");
}

}  // namespace
}  // namespace apptest
