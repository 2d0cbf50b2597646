#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

  app::RunOptions otherSeed = options;
  otherSeed.seed = 2;
  EXPECT_NE(trace(otherSeed), first) << "the seed decides where the crates drop";
  app::RunOptions noInput = options;
  noInput.input.clear();
  EXPECT_NE(trace(noInput), first) << "without its input the walker stays put";
}

TEST_F(Playground, ItsPlayWalksTheCourseAndTheBoxesSettle) {
  std::ostringstream out, err;
  const int code = app::runCli({"isledrop", "run", "playground", "--seconds", "20", "--input", options.input.string(),
                                "--scenes", scenesDir().string(), "--profile", options.profile.string(), "--json"},
                               out, err);
  ASSERT_EQ(code, 0) << err.str();
  const auto s = nlohmann::json::parse(out.str());
  EXPECT_EQ(s["scene"], "playground");
  EXPECT_EQ(s["frames"], 1200) << "20 s at 60 fps";
  EXPECT_EQ(s["input_events"], 9);
  EXPECT_GT(s["distance_walked"].get<double>(), 40);
  EXPECT_EQ(s["jumps"], 2) << "one by the button, one by an operation call";
  EXPECT_EQ(s["trigger_entries"], 2) << "the walker crosses the zone twice; boxes do not count";
  EXPECT_EQ(s["rigid_bodies"], 10) << "four boxes and six dropped crates";
  EXPECT_EQ(s["bodies_resting"], s["rigid_bodies"]);
}

}  // namespace
}  // namespace apptest
