// Malformed input through the command: every case exits 2 with a message that names the cause,
// before anything runs, and none hangs or crashes. YAML that the scene reader itself chokes on
// (a lone ',', nesting thousands deep) is the scene reader's to test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_checks.h"
#include "fixture.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The start of a program, as a binary file given for a scene begins.
constexpr char kElfHeader[] = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0x3e, 0};

// A scene that loads, so a case built on it can be refused only for the argument or the other file
// it brings.
constexpr const char* kScene = "objects: [{name: Player, components: [{type: Tally}]}]\n";

// One command line and the message it must end in. `error` is matched as a substring, so a row may
// leave out the parts of a message it does not care about.
struct Case {
  std::string what;
  std::vector<std::string> args;  // after "isledrop"
  std::string error;              // a part of stderr
};

// Checks three things together for each case: code 2, the cause on stderr, nothing on stdout.
// EXPECT lets the later cases run after one has failed, and `what` labels the failure.
void expectRefused(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const CliResult r = isledrop(c.args);
    EXPECT_EQ(r.code, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << ": stderr: " << r.err;
    // This holds as well for a trace that fails while it is being written: no summary may follow.
    EXPECT_TRUE(r.out.empty()) << c.what << ": nothing reports success: " << r.out;
  }
}

class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    scene = scratchFile("good.yaml", kScene).string();
    // The scene's own folder is where the cases place paths that they name without writing; the
    // profile is one of them.
    dir = fs::path(scene).parent_path();
    profile = (dir / "profile.db").string();
  }
  // A run of the good scene with `extra` after it.
  std::vector<std::string> run(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {"run", scene, "--profile", profile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // A run of `file` with its own profile, unless `extra` names another.
  std::vector<std::string> runScene(const std::string& file, std::vector<std::string> extra = {}) const {
    // An empty `extra` is the sign to add the default profile, so a caller that passes options
    // names the profile itself. With {"--profile", folder} the command becomes `run file --profile
    // folder`, and the option stands there once.
    if (extra.empty()) extra = {"--profile", profile};
    extra.insert(extra.begin(), {"run", file});
    return extra;
  }
  std::string scene, profile;
  fs::path dir;
};

// Makes the malformed files first, then puts them and the malformed option values through one
// table. Messages with a position, such as `:1:23:`, pin the line and the column too, so a change
// to a scratch text means counting them again.
TEST_F(BadInput, EveryMalformedArgumentOrFileExitsTwoNamingTheCause) {
  const std::string empty = scratchFile("empty.yaml", "").string();
  // The length is passed because the header holds zero bytes: read as a C string it would end at
  // the first of them, after seven characters.
  const std::string binary = scratchFile("binary.yaml", std::string_view(kElfHeader, sizeof kElfHeader)).string();
  // Breaks off on its third line inside an open list and map. The error is expected at 4:1, past
  // the end of the text, not where the brackets open.
  const std::string truncated =
      scratchFile("truncated.yaml", "objects:\n  - name: Player\n    components: [{type: Tal").string();
  // The word `lots` begins at column 60, so the message points at the value and not at its key.
  const std::string wrongType =
      scratchFile("wrong.yaml", "objects: [{name: Player, components: [{type: Tally, total: lots}]}]\n").string();
  const std::string huge = scratchFile("huge.yaml", "").string();
  // One byte over is the smallest size to be refused: 67108864 + 1 is the 67108865 in the
  // messages.
  fs::resize_file(huge, app::kMaxInputBytes + 1);  // sparse: nothing is written
  const std::string textFile = scratchFile("notes.txt", "not a folder\n").string();
  const std::string comma = scratchFile("comma.yaml", ",").string();
  // `objects: ` fills nine columns, so column 265 holds the 256th bracket. With the map around it
  // that is level 257, the first past the limit of 256.
  const std::string deep = scratchFile("deep.yaml", "objects: " + std::string(5000, '[')).string();
  // The refusal comes at the anchor, column 4 of the first line, ahead of the eight aliases to a
  // ten-item list on the second.
  const std::string aliases =
      scratchFile("aliases.yaml", "a: &a [x, x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a]\n")
          .string();
  // 1e39 fits a double but not a 32-bit float, whose largest value is about 3.4e38, so this is
  // caught by the field's type and not by the reading of the number.
  const std::string tooBig = scratchFile("big.yaml", "settings: {fixedStep: 1e39}\n").string();
  // Column 63 is the -1 itself, one past the bracket that opens the list.
  const std::string negative =
      scratchFile("negative.yaml", "objects: [{name: Box, components: [{type: BoxCollider, size: [-1, 1, 1]}]}]\n")
          .string();
  const std::string folder = dir.string();
  // Named and not written: the cases use it as an absent scene, an absent input script, an absent
  // parent folder, and an output path that two options share.
  const std::string missing = (dir / "missing.yaml").string();

  // Some numbers follow from the arguments. 1e12 s at the default 60 frames a second is
  // 60000000000000 frames; 2000 s at 10000 a second is 20000000, twice the limit.
  // 18446744073709551616 is 2 to the 64th, one past the largest seed. In the last row `/./` spells
  // the --out path another way, so comparing the two texts as given would not find that they are
  // one file.
  std::vector<Case> cases = {
      {"NaN seconds", run({"--seconds", "nan"}), "--seconds: \"nan\" is not a finite decimal number"},
      {"infinite seconds", run({"--seconds", "inf"}), "--seconds: \"inf\" is not a finite decimal number"},
      {"seconds past a double", run({"--seconds", "1e400"}), "--seconds: \"1e400\" is not a finite decimal number"},
      {"negative seconds", run({"--seconds", "-1"}), "--seconds: -1 is not zero or more"},
      {"too many frames", run({"--seconds", "1e12"}), "is 60000000000000 frames; a run is at most 10000000 frames"},
      {"too many frames at a high rate", run({"--seconds", "2000", "--fps", "10000"}),
       "a run is at most 10000000 frames"},
      {"no frames per second", run({"--fps", "0"}), "--fps: \"0\" is not a whole number from 1 to 10000"},
      {"a fraction of frames", run({"--fps", "59.9"}), "--fps: \"59.9\" is not a whole number from 1 to 10000"},
      {"NaN trace interval", run({"--trace", "time", "--trace-every", "nan"}),
       "--trace-every: \"nan\" is not a finite"},
      {"no trace interval", run({"--trace", "time", "--trace-every", "0"}), "--trace-every: 0 is not above zero"},
      {"negative seed", run({"--seed", "-1"}), "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {"seed past 64 bits", run({"--seed", "18446744073709551616"}),
       "--seed: \"18446744073709551616\" is not a whole number"},
      {"hexadecimal seed", run({"--seed", "0x10"}), "--seed: \"0x10\" is not a whole number"},
      {"no threads", run({"--threads", "0"}), "--threads: \"0\" is not a whole number from 1 to 256"},
      {"trace field not UTF-8", run({"--trace", "time,Player/\xff/position"}),
       "--trace: \"Player/\\ufffd/position\" is not valid UTF-8"},
      {"empty scene", runScene(empty), empty + ":1:1: the file is empty"},
      {"binary scene", runScene(binary), binary + ":1:1: not valid YAML: control characters are not allowed"},
      {"truncated scene", runScene(truncated), truncated + ":4:1: not valid YAML"},
      {"a lone comma", runScene(comma), comma + ":1:1: not valid YAML"},
      {"deeply nested scene", runScene(deep), deep + ":1:265: lists and maps are nested more than 256 deep"},
      {"anchors and aliases", runScene(aliases), aliases + ":1:4: anchors and aliases are not supported"},
      {"a float past its type", runScene(tooBig),
       tooBig + ":1:23: settings/fixedStep: '1e39' is too large for a 32-bit float"},
      {"a negative size", runScene(negative), negative + ":1:63: Box/BoxCollider/size: must be at least 0"},
      {"wrong-typed field", runScene(wrongType), wrongType + ":1:60: Player/Tally/total: expected a number"},
      {"huge scene", runScene(huge),
       huge + ": cannot read the scene: it is 67108865 bytes, more than the 67108864 a scene may have"},
      {"scene that is a folder", runScene(folder), folder + ": cannot read the scene: it is a folder, not a file"},
      {"missing scene", {"run", missing, "--scenes", "/nonexistent"}, missing + ": no such file, and no build list"},
      {"input script that is a folder", run({"--input", folder}),
       folder + ": cannot read the input script: it is a folder, not a file"},
      {"missing input script", run({"--input", missing}),
       missing + ": cannot read the input script: No such file or directory"},
      {"huge input script", run({"--input", huge}), huge + ": cannot read the input script: it is 67108865 bytes"},
      {"profile that is a folder", runScene(scene, {"--profile", folder}),
       "profile " + folder + ": it is a folder, not a file"},
      {"profile under a file", runScene(scene, {"--profile", textFile + "/p.db"}),
       "profile " + textFile + "/p.db: Not a directory"},
      {"trace file that is a folder", run({"--trace", "time", "--out", folder}),
       folder + ": cannot write the trace: Is a directory"},
      {"event file in a missing folder", run({"--events", missing + "/e.jsonl"}),
       ": cannot write the events: No such file or directory"},
      {"trace written over the scene", run({"--trace", "time", "--out", scene}),
       "--out " + scene + ": that is the scene; a run writes nothing over its own files"},
      {"events into the trace's file",
       run({"--trace", "time", "--out", missing, "--events", dir.string() + "/./missing.yaml"}),
       ": that is the --out file"},
  };
  // This device can be opened, but writes to it fail for want of space, so it reaches the failure
  // in mid-writing that the paths above, refused on opening, do not. Not every system has it,
  // hence the condition.
  if (fs::exists("/dev/full"))
    cases.push_back({"trace onto a full disk", run({"--trace", "time", "--trace-every", "0.001", "--out", "/dev/full"}),
                     "/dev/full: writing the trace failed: No space left on device"});
  expectRefused(cases);
}

// Root reads and writes everything, so these cannot fail there.
TEST_F(BadInput, UnreadableFilesAndReadOnlyFoldersAreReportedAsSuch) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, for whom no permission is denied";
  const std::string locked = scratchFile("locked.yaml", kScene).string();
  const std::string lockedInput = scratchFile("locked-input.yaml", "- {at: 1, call: 'Player#Tally/ping'}\n").string();
  // The permissions go only after the contents are in place, since writing needs them.
  fs::permissions(locked, fs::perms::none);
  fs::permissions(lockedInput, fs::perms::none);
  const fs::path readOnly = dir / "read-only";
  fs::create_directories(readOnly);
  // Two profiles for two messages: `kept` exists before the folder is locked, `made` does not and
  // would have to be created.
  const std::string kept = (readOnly / "kept.db").string(), made = (readOnly / "made.db").string();
  // The braces make an unnamed stream that creates the file and closes at the end of the
  // statement; with parentheses the line would declare a variable named `kept`. It has to come
  // before the folder turns read-only.
  std::ofstream{kept};  // an empty file is an empty profile
  // Execute stays so that paths inside the folder can still be looked up; without it `kept` could
  // not even be found. What is denied is making new files there.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);

  // For both profiles the message must name the folder, as it is the folder that refuses, even
  // where the profile file already exists.
  expectRefused({
      {"unreadable scene", runScene(locked), locked + ": cannot read the scene: Permission denied"},
      {"unreadable input script", run({"--input", lockedInput}),
       lockedInput + ": cannot read the input script: Permission denied"},
      {"profile in a read-only folder", runScene(scene, {"--profile", kept}),
       "profile " + kept + ": folder " + readOnly.string() + ": Permission denied"},
      {"new profile in a read-only folder", runScene(scene, {"--profile", made}),
       "profile " + made + ": cannot be made: folder " + readOnly.string() + ": Permission denied"},
      {"trace file in a read-only folder", run({"--trace", "time", "--out", (readOnly / "t.jsonl").string()}),
       (readOnly / "t.jsonl").string() + ": cannot write the trace: Permission denied"},
  });
  // Reached even when a case has failed, because expectRefused() uses EXPECT and never leaves the
  // test early.
  for (const fs::path& p : {fs::path(locked), fs::path(lockedInput), readOnly})  // so the next run can write them
    fs::permissions(p, fs::perms::owner_all);
}

}  // namespace
}  // namespace apptest
