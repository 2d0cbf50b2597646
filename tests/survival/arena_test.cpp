// The survival arena with its input script, through the command: the lobby gives way to the
// match before the first frame, the countdown runs while the first zombies already come, the
// kills pay for what the stations sell, and the run's account tells the waves, the money and
// the purchases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "app/register.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScenes = fs::path(ISLEDROP_SOURCE_DIR) / "scenes";
const std::string kCountdown = "UI/InGameUI/StartupText/Text/text";
const std::string kWarning = "UI/InGameUI/Info/WarningText/Text/text";
const std::string kFund = "SurvivalPlayer/FundSystem/fund";

// One run of the build list's "survival" (the arena the menu starts as "STARTLITE", with its
// input script) for 125 s, shared by the tests below.
class Arena : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app::registerTypes();
    const fs::path dir = fs::temp_directory_path() / ("isledrop-survival-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string traceFile = (dir / "trace.jsonl").string(), eventFile = (dir / "events.jsonl").string();
    std::ostringstream out, err;
    const int code = app::runCli({"isledrop", "run", "survival", "--seconds", "125", "--scenes", kScenes.string(),
                                  "--profile", (dir / "profile.db").string(), "--json", "--trace",
                                  "UI/LobbyUI/active," + kCountdown + "," + kWarning + "," + kFund, "--trace-every",
                                  "0.5", "--out", traceFile, "--events", eventFile},
                                 out, err);
    ASSERT_EQ(code, 0) << err.str();
    summary_ = json::parse(out.str());
    std::ifstream traced(traceFile), told(eventFile);
    for (std::string line; std::getline(traced, line);) trace_.push_back(json::parse(line));
    for (std::string line; std::getline(told, line);) events_.push_back(json::parse(line));
    fs::remove_all(dir);
  }
  // The trace line at `seconds` (every half second from 0).
  static const json& at(double seconds) { return trace_.at(static_cast<size_t>(seconds * 2 + 0.5)); }
  static std::vector<json> eventsOf(std::string_view kind) {
    std::vector<json> found;
    for (const json& e : events_)
      if (e["kind"] == kind) found.push_back(e);
    return found;
  }

  static json summary_;
  static std::vector<json> trace_, events_;
};

json Arena::summary_;
std::vector<json> Arena::trace_, Arena::events_;

TEST_F(Arena, TheLobbyGivesWayToTheMatchAndTheCountdownRunsWhileTheZombiesCome) {
  EXPECT_EQ(at(0)["UI/LobbyUI/active"], false);
  EXPECT_EQ(summary_["player"], "SurvivalPlayer") << "cloned before the first frame, found by its tag";
  EXPECT_EQ(at(0.5)[kCountdown], "Prepare to fight...\nBegins at 10 seconds.");
  EXPECT_EQ(at(5.5)[kCountdown], "Prepare to fight...\nBegins at 5 seconds.");
  EXPECT_EQ(at(10.5)[kCountdown], "FIGHT!");
  EXPECT_TRUE(at(13.5)[kCountdown].is_null()) << "the countdown's object is gone";
  EXPECT_EQ(summary_["sounds_by_clip"]["prepare_to_fight"], 1);
  EXPECT_EQ(summary_["sounds_by_clip"]["countdown_beep"], 5);
  EXPECT_EQ(summary_["sounds_by_clip"]["fight"], 1);
  // The spawner runs from the match start: its first pair comes while the countdown shows 5.
  const std::vector<json> spawns = eventsOf("spawn");
  ASSERT_GE(spawns.size(), 2u);
  EXPECT_GT(spawns[0]["t"].get<double>(), 5.0);
  EXPECT_LT(spawns[0]["t"].get<double>(), 5.1);
  EXPECT_EQ(spawns[1]["t"], spawns[0]["t"]);
}

TEST_F(Arena, KillsPayForWhatTheStationsSell) {
  EXPECT_EQ(summary_["outcome"], "time_up");
  EXPECT_GT(summary_["kills_by_kind"]["zombie"].get<int>(), 20);
  // Too little for the MP5K at first: the warning, and nothing bought.
  EXPECT_EQ(at(34)[kWarning], "Not enough money!");
  EXPECT_EQ(summary_["purchases_by_item"], json({{"upgrade_damage", 1}, {"upgrade_recoil", 1}, {"weapon_mp5k", 1}}))
      << "the range station's F bought nothing";
  EXPECT_EQ(summary_["money_spent"], 50 + 100 + 75);
  EXPECT_EQ(summary_["money_earned"].get<int>() - summary_["money_spent"].get<int>(), trace_.back()[kFund]);
  // Two upgrades of the spawner by 125 s: the third wave.
  EXPECT_EQ(summary_["wave_reached"], 3);
  EXPECT_EQ(eventsOf("wave").back()["health"], 110);
}

}  // namespace
