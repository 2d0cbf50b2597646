/*
 * Plays the scripted car course through app::runScene and judges it by what comes out: a trace
 * with one JSON object per line, and an events file boiled down to a short story of words. SetUp
 * fills the shared options, a test may then change them, and run() plays the scene with whatever
 * they hold at that moment. A test can therefore call run() repeatedly with another seed or trace
 * interval and compare the rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "tests/support/game_world.h"

namespace {

// The car course (scenes/cars.yaml) with its input script: in, through the trap too fast, the
// horn, a stop and out.
class CarCourse : public testing::Test {
 protected:
  void SetUp() override {
    gametest::registerGameTypes();  // the command's types, as the other tests of this program have them
    options.scene = "cars";
    options.input = scenes / "cars-input.yaml";
    options.profile = scratch(".db");
    options.seconds = 14;
    options.trace = {"PlayerCar/CarController/speed",       "PlayerCar/position", "PoliceCar/CarDriver/enabled",
                     "PoliceCar/CarDriver/currentWaypoint", "remy/activeSelf",    "UI/Foot/EnterButton/activeSelf",
                     "UI/CarPanel/Canvas/enabled"};
    // Equal to the length of the run, so the trace has just two rows: the start and the end.
    options.traceEvery = 14;
  }
  // The trace's lines, and the events file's kinds with their first field.
  std::vector<nlohmann::json> run(std::vector<std::string>* story = nullptr) {
    // The name depends on the test and not on the run, so a second run() in the same test uses the
    // same file again.
    const std::filesystem::path events = scratch(".jsonl");
    options.events = events;
    std::ostringstream out, progress;
    app::runScene(app::SceneCatalog(scenes), options, out, progress);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    std::ifstream told(events);
    // With a null story the loop ends before reading a line, so runs that only compare traces
    // ignore the events. Events of other kinds are dropped.
    for (std::string line; story && std::getline(told, line);) {
      const auto e = nlohmann::json::parse(line);
      if (e["kind"] == "car") story->push_back(e["driven"] ? "in" : "out");
      if (e["kind"] == "sound") story->push_back(e["clip"]);
      if (e["kind"] == "speeding") story->push_back("speeding");
    }
    return rows;
  }

  // One file per test: the suite's tests run side by side.
  static std::filesystem::path scratch(const char* extension) {
    // Asks for the current test's name, so it can only be called while a test is running, as from
    // SetUp or the test body.
    return std::filesystem::temp_directory_path() /
           (std::string("isledrop-cars-") + testing::UnitTest::GetInstance()->current_test_info()->name() + extension);
  }

  const std::filesystem::path scenes = std::filesystem::path(ISLEDROP_SOURCE_DIR) / "scenes";
  app::RunOptions options;
};

TEST_F(CarCourse, TheDriveSetsThePoliceGoingAndEndsParkedWithRemyOnFoot) {
  std::vector<std::string> story;
  const auto rows = run(&story);
  EXPECT_EQ(story, (std::vector<std::string>{"in", "horn", "speeding", "out"}));
  ASSERT_EQ(rows.size(), 2u);
  const auto& start = rows.front();
  const auto& end = rows.back();
  EXPECT_EQ(start["PoliceCar/CarDriver/enabled"], false);
  EXPECT_EQ(end["PoliceCar/CarDriver/enabled"], true);
  EXPECT_GE(end["PoliceCar/CarDriver/currentWaypoint"].get<int>(), 1) << "round the road's first corner";
  EXPECT_LT(end["PlayerCar/CarController/speed"].get<double>(), 0.5);
  EXPECT_GT(end["PlayerCar/position"][2].get<double>(), 0) << "north of the trap";
  EXPECT_EQ(end["remy/activeSelf"], true);
  EXPECT_EQ(end["UI/Foot/EnterButton/activeSelf"], false) << "until remy walks up to the car again";
  EXPECT_EQ(end["UI/CarPanel/Canvas/enabled"], false);
}

TEST_F(CarCourse, TheSameSeedDrivesTheSameAndAnotherMayStartTheCarElsewhere) {
  // A row each second gives the comparison many points along the drive, and makes row 1 an early
  // one just after the start.
  options.traceEvery = 1;
  const auto first = run();
  EXPECT_EQ(run(), first);
  bool elsewhere = false;
  // Two seeds may happen to give the same place, so up to five are tried and the first difference
  // ends the search. The test fails only when seeds 2 to 6 all agree with the first run.
  for (uint64_t seed = 2; seed <= 6 && !elsewhere; ++seed) {
    options.seed = seed;
    elsewhere = run()[1]["PlayerCar/position"] != first[1]["PlayerCar/position"];
  }
  EXPECT_TRUE(elsewhere);
}

}  // namespace
