/*
 * Plays one physics scene in-process through runScene and judges it by the trace text and the
 * returned summary. SetUp fills a shared options struct with the scene, its input script and a
 * profile path, and each test adds a duration, traced fields and an interval before running. One
 * test compares whole trace texts between runs; the other parses the rows and reads counters and
 * box positions from them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "app/run.h"
#include "fixture.h"

namespace apptest {
namespace {

// The physics playground with its input script.
class Playground : public testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    options.scene = (scenesDir() / "playground.yaml").string();
    options.input = scenesDir() / "playground-input.yaml";
    options.profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
  }
  // Takes the options as a parameter so that a test can run an altered copy; the progress text is
  // dropped and plays no part in the comparison.
  std::string trace(const app::RunOptions& o) {
    std::ostringstream out, progress;
    app::runScene(app::SceneCatalog(scenesDir()), o, out, progress);
    return out.str();
  }
  app::RunOptions options;
};

TEST_F(Playground, TheSameRunWritesTheSameTraceBytes) {
  options.seconds = 4;
  options.trace = {"Walker/position", "Boxes/High/position", "Dropper/BoxDropper/lastDrop",
                   "Zone/TriggerCounter/entries", "time"};
  options.traceEvery = 0.5;
  const std::string first = trace(options);
  EXPECT_EQ(trace(options), first);

  // Each copy changes a single option, so a different trace can come only from that option.
  app::RunOptions otherSeed = options;
  otherSeed.seed = 2;
  EXPECT_NE(trace(otherSeed), first) << "the seed decides where the crates drop";
  app::RunOptions noInput = options;
  noInput.input.clear();
  EXPECT_NE(trace(noInput), first) << "without its input the walker stays put";
}

// The playground has no game events beyond its start; its story is in its fields, read by a
// trace at the end.
TEST_F(Playground, ItsPlayWalksTheCourseAndTheBoxesSettle) {
  const std::vector<std::string> boxes = {"Boxes/Low/position", "Boxes/High/position", "Boxes/Heavy/position",
                                          "Boxes/OnRamp/position"};
  options.seconds = 20;
  options.trace = {"Walker/Walker/distance", "Walker/Walker/jumps", "Zone/TriggerCounter/entries",
                   "Dropper/BoxDropper/dropped"};
  options.trace.insert(options.trace.end(), boxes.begin(), boxes.end());
  // With a 20 s run this gives rows at 0 and 19 s plus the closing one, so the last two rows lie
  // one second apart.
  options.traceEvery = 19;
  std::ostringstream out, progress;
  const app::Summary summary = app::runScene(app::SceneCatalog(scenesDir()), options, out, progress);
  const auto& s = summary.values();
  EXPECT_EQ(s["scene"], "playground");
  EXPECT_EQ(s["frames"], 1200) << "20 s at 60 fps";
  EXPECT_EQ(s["input_events"], 9);
  EXPECT_EQ(s["player"], "Walker");
  EXPECT_EQ(s["outcome"], "time_up");
  EXPECT_EQ(s["events_by_kind"], nlohmann::json({{"scene_change", 1}})) << "nothing here shoots, dies or sounds";

  std::istringstream lines(out.str());
  std::vector<nlohmann::json> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(rows.size(), 3u) << "at 0, 19 and 20 s";
  const auto& end = rows.back();
  EXPECT_GT(end["Walker/Walker/distance"].get<double>(), 40);
  EXPECT_EQ(end["Walker/Walker/jumps"], 2) << "one by the button, one by an operation call";
  EXPECT_EQ(end["Zone/TriggerCounter/entries"], 2) << "the walker crosses the zone twice; boxes do not count";
  EXPECT_EQ(end["Dropper/BoxDropper/dropped"], 6);
  // The positions are compared exactly, without a tolerance, so even a slight drift fails.
  for (const std::string& box : boxes) EXPECT_EQ(end[box], rows[1][box]) << box << " at rest for the last second";
}

}  // namespace
}  // namespace apptest
