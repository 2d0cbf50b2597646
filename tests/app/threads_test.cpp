// The parallel loops share work out however they like; a run must not notice. Every shipped
// scene, with its paired input, traced and with its events written, on one thread and on many:
// the files match byte for byte.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/scenefile/scene_file.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// What each scene traces: objects the crowd, the physics or the input moves.
const std::map<std::string, std::string> kTraced = {
    {"range", "remy/position,Targets/Zombie/position,count:RifleCase"},
    {"playground", "Walker/position,Boxes/Low/position,Boxes/High/position,Boxes/OnRamp/position"},
    {"horde", "Survivor/position,count:Zombie,count:Runner"},
    {"survival", "SurvivalPlayer/position,count:Zombie"},
    {"STARTLITE", "SurvivalPlayer/position,count:Zombie"},
    {"wardrobe", "store:name,Figure/position"},
    {"cars", "PlayerCar/position,remy/position,PlayerCar/CarController/speed"},
    {"premium", "scene,Figure/position"},
    {"map", "remy/position,Bots/GunnerEast/position,Bots/WalkerWest/position,Targets/Zombie/position"},
    {"battle", "remy/position,Enemies/GunnerEast/position,Enemies/ZombieA/position,count:SupplyCrate"},
    {"START", "remy/position,Enemies/GunnerEast/position,Enemies/ZombieA/position,count:SupplyCrate"},
    {"COMPLETED", "scene,remy/position@COMPLETED"},
    {"menu", "scene,Showpiece/position@menu"},
};

std::string readAll(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

TEST(Threads, EveryShippedSceneRunsTheSameOnOneThreadAsOnMany) {
  const engine::BuildList list = engine::loadBuildList(scenesDir() / "game.yaml");
  const fs::path dir = scratchFile("profile.db", "").parent_path();
  for (const std::string& scene : list.names) {
    ASSERT_TRUE(kTraced.contains(scene)) << "say what to trace in " << scene;
    // Both write the same files and start from the same fresh profile.
    auto run = [&](const std::string& threads) {
      fs::remove(dir / "profile.db");
      const CliResult r = isledrop({"run", scene, "--scenes", scenesDir().string(), "--profile",
                                    (dir / "profile.db").string(), "--seconds", "3", "--threads", threads, "--trace",
                                    kTraced.at(scene), "--trace-every", "0.25", "--out", (dir / "trace").string(),
                                    "--events", (dir / "events").string()});
      EXPECT_EQ(r.code, 0) << scene << ": " << r.err;
      return std::pair(readAll(dir / "trace"), readAll(dir / "events"));
    };
    const auto [trace, events] = run("1");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 13) << scene;
    const auto [manyTrace, manyEvents] = run("8");
    EXPECT_EQ(manyTrace, trace) << scene;
    EXPECT_EQ(manyEvents, events) << scene;
  }
}

}  // namespace
}  // namespace apptest
