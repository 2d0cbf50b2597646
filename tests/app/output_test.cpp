// Output lost on the way out, through the real program: stdout onto a full disk, and a reader
// that goes away. Either way the command says so and fails; a closed pipe does not kill it
// silently.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

class LostOutput : public testing::Test {
 protected:
  void SetUp() override {
    scene = scratchFile("good.yaml", "objects: [{name: Player}]\n");
    dir = scene.parent_path();
  }
  // `isledrop run` of the scene with `args`, its stdout going where `redirect` sends it; the
  // status is what the program itself exited with.
  int isledropShell(const std::string& args, const std::string& redirect) {
    const std::string command =
        fmt::format("( '{}' run '{}' --profile '{}' {} 2>'{}'; echo $? >'{}' ) {}", ISLEDROP_EXE, scene.string(),
                    (dir / "profile.db").string(), args, (dir / "err").string(), (dir / "status").string(), redirect);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    err = readAll(dir / "err");
    return std::stoi(readAll(dir / "status"));
  }
  fs::path scene, dir;
  std::string err;
};

TEST_F(LostOutput, AFullDiskOnStdoutFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  EXPECT_EQ(isledropShell("--seconds 1", ">/dev/full"), 2);
  EXPECT_EQ(err, "stdout: writing the output failed: No space left on device; what was written is incomplete\n");
}

TEST_F(LostOutput, AReaderThatGoesAwayIsReportedNotASignal) {
  // Far more trace than the pipe and the program's own buffer hold, so writes go on after `head`
  // has gone.
  const std::string traced = "--seconds 10 --fps 1000 --trace time,Player/position --trace-every 0.001";
  EXPECT_EQ(isledropShell(traced, "| head -c 1 >/dev/null"), 2);
  EXPECT_EQ(err, "stdout: writing the output failed: Broken pipe; what was written is incomplete\n");
}

}  // namespace
}  // namespace apptest
