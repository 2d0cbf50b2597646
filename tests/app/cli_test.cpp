/*
 * Drives the whole command line in-process: a test hands an argument list to app::runCli through
 * isledrop() and checks the exit code, stdout and stderr it gets back. The Cli fixture writes one
 * scene that loads and one that does not, and its run() puts the first, with a profile, in front
 * of the options under test. SceneChange builds on it with a build list of two scenes, for runs
 * that pass from one into the other. Many expectations are exact text or line and column
 * positions, so new output wording or an edited scene literal shows up here as a failure.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/summary.h"
#include "fixture.h"

namespace apptest {
namespace {

// What one command left behind, with the streams kept apart because the tests care which of the
// two a message went to.
struct Result {
  int code;
  std::string out, err;
};

// Puts the program's name in front, as the first argument of a real command line would be. The
// test types are registered on every call, so registering them has to bear repetition within one
// process.
Result isledrop(std::vector<std::string> args) {
  registerTestTypes();
  args.insert(args.begin(), "isledrop");
  std::ostringstream out, err;
  const int code = app::runCli(args, out, err);
  return {code, out.str(), err.str()};
}

// Three objects: Player, UI and its child Add. A press of UI/Add adds 2 to the player's tally, the
// 2.0 the trace test reads. The inspect test expects exactly this tree, and the summary test its
// count of 3.
constexpr const char* kGoodScene = R"(# a player and a button that adds to its tally
objects:
  - name: Player
    components: [{type: Tally}]
  - name: UI
    children:
      - name: Add
        components: [{type: Button, onPress: [{object: Player, component: Tally, op: add, arg: 2}]}]
)";

constexpr const char* kBadScene = R"(objects:
  - name: Player
    components: [{type: Talley}]
)";

class Cli : public testing::Test {
 protected:
  void SetUp() override {
    good = scratchFile("good.yaml", kGoodScene).string();
    bad = scratchFile("bad.yaml", kBadScene).string();
    // The empty file is written only to learn the folder; the profile is `fresh.db` beside it,
    // which is named here and not made.
    profile = scratchFile("profile.db", "").parent_path() / "fresh.db";
  }
  // A run of the good scene with a profile of its own.
  Result run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"run", good, "--profile", profile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return isledrop(args);
  }
  std::string good, bad;
  std::filesystem::path profile;
};

// Takes in run, validate, inspect and types, so that all four are held to the same ending: code 2
// and the cause on stderr.
TEST_F(Cli, BadInputExitsTwoWithTheMessageOnStderr) {
  // One letter short of UI/Add, so the script parses and fails only when the path is looked up;
  // the path begins at column 18.
  const std::string badInput = scratchFile("in.yaml", "- {at: 1, press: UI/Ad}\n").string();
  const std::string notAProfile = scratchFile("notes.txt", "not a profile, just some text\n").string();
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of stderr
  };
  // The two suggestions show how near a name must be: 'Chasin' lacks one letter, 'mouselok' lacks
  // one and the capitals as well. Rows that expect only an option's name leave the rest of the
  // message open.
  const Case cases[] = {
      {{"run", bad, "--profile", profile.string()}, bad + ":3:25: Player/components[0]: unknown component type 'Talley'"},
      {{"run", "no-such-scene", "--scenes", "/nonexistent"}, "no-such-scene: no such file, and no build list"},
      {{"run", good, "--fps", "0"}, "--fps"},
      {{"run", good, "--seconds", "-1"}, "--seconds"},
      {{"run", good, "--frobnicate"}, "frobnicate"},
      {{"run"}, "scene is required"},
      {{"run", good, "--profile", profile.string(), "--input", badInput}, badInput + ":1:18: no object at path 'UI/Ad'"},
      {{"run", good, "--profile", profile.string(), "--trace", "time,Player/Tally/totl"},
       "--trace 'Player/Tally/totl': Tally has no field 'totl'"},
      {{"run", good, "--profile", notAProfile}, notAProfile},
      {{"validate", good, bad}, bad + ":3:25: Player/components[0]: unknown component type 'Talley'"},
      {{"inspect", good, "UI/Missing"}, "no object at path 'UI/Missing'"},
      {{"inspect", bad}, "unknown component type 'Talley'"},
      {{"types", "Chasin"}, "unknown type 'Chasin' (did you mean 'Chasing'?)"},
      {{"types", "mouselok"}, "unknown type 'mouselok' (did you mean 'MouseLook'?)"},
  };
  for (const Case& c : cases) {
    const Result r = isledrop(c.args);
    // The rows have no names of their own, so the arguments are printed to tell which one failed.
    EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << "stderr: " << r.err;
  }
}

TEST_F(Cli, ValidateSaysOkPerGoodFile) {
  const Result r = isledrop({"validate", good, bad});
  // Being an equality, this also shows that the failing file puts nothing on stdout.
  EXPECT_EQ(r.out, "ok " + good + "\n") << "the good file is reported even when another fails";
  EXPECT_EQ(isledrop({"validate", good}).code, 0);
}

// First a shipped scene asked for by its name in the build list, which gives two ok lines, the
// scene's and then its script's. Then a list made here, where the scene is given by its path and
// the paired script is still found and checked.
TEST_F(Cli, ValidateChecksTheInputScriptTheBuildListPairs) {
  const Result shipped = isledrop({"validate", "playground", "--scenes", scenesDir().string()});
  EXPECT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_EQ(shipped.out, "ok " + (scenesDir() / "playground.yaml").string() + "\nok " +
                             (scenesDir() / "playground-input.yaml").string() + "\n");

  scratchFile("good-input.yaml", "- {at: 1, press: UI/Nothing}\n");
  // The `input` entry is what ties the script to the scene. The folder goes to --scenes, and the
  // list's file names are looked up in it, beside the good.yaml that SetUp wrote.
  const std::string dir = scratchFile("game.yaml", "scenes: [{file: good.yaml, input: good-input.yaml}]\n").parent_path();
  const Result r = isledrop({"validate", good, "--scenes", dir});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("good-input.yaml:1:18: no object at path 'UI/Nothing'"), std::string::npos) << r.err;
}

// The count of input events tells which script was played: the paired one has one event, `other`
// has two, and --no-input leaves none.
TEST_F(Cli, RunPlaysTheScriptTheBuildListPairsUnlessToldOtherwise) {
  scratchFile("good-input.yaml", "- {at: 0.1, press: UI/Add}\n");
  const std::string other = scratchFile("other.yaml", "- {at: 0.1, press: UI/Add}\n- {at: 0.2, release: UI/Add}\n");
  const std::string dir = scratchFile("game.yaml", "scenes: [{file: good.yaml, input: good-input.yaml}]\n").parent_path();
  struct Case {
    std::vector<std::string> args;
    int inputEvents;
  };
  const Case cases[] = {
      {{"run", "good"}, 1},
      {{"run", good}, 1},  // the list's file, given by its path
      {{"run", "good", "--input", other}, 2},
      {{"run", "good", "--no-input"}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Half a second reaches past the latest event, at 0.2 s, so each script is played to its end.
    args.insert(args.end(), {"--scenes", dir, "--profile", profile.string(), "--seconds", "0.5", "--json"});
    const Result r = isledrop(args);
    // ASSERT, because a refused run leaves no JSON for the next line to parse.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["input_events"], c.inputEvents) << testing::PrintToString(c.args);
  }
  // A script named together with --no-input is a contradiction, and the command refuses it instead
  // of picking one.
  EXPECT_EQ(isledrop({"run", "good", "--scenes", dir, "--input", other, "--no-input"}).code, 2);

  // Replaces the build list with one whose script does not exist. The error belongs to the list,
  // not to the scene: column 35 is where `gone.yaml` begins.
  scratchFile("game.yaml", "scenes: [{file: good.yaml, input: gone.yaml}]\n");
  const Result unpaired = isledrop({"run", "good", "--scenes", dir});
  EXPECT_EQ(unpaired.code, 2);
  EXPECT_NE(unpaired.err.find("game.yaml:1:35: scenes[0]/input: no such file"), std::string::npos) << unpaired.err;
}

TEST_F(Cli, VersionAndHelpSayWhatTheyShould) {
  const Result version = isledrop({"--version"});
  EXPECT_EQ(version.code, 0);
  // rfind() from position 0 can match only at the very start, so this asks for the prefix and
  // leaves the version itself open.
  EXPECT_EQ(version.out.rfind("isledrop ", 0), 0u) << version.out;
  // Both the general help and a subcommand's own must state the exit codes.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"run", "--help"}}) {
    const Result help = isledrop(args);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Exit status: 0 success; 2 bad input"), std::string::npos) << help.out;
  }
}

TEST_F(Cli, RunPrintsItsOutcomeOrTheWholeSummaryAsTableOrJson) {
  const std::string input = scratchFile("in.yaml", "- {at: 0.5, press: UI/Add}\n").string();
  const Result outcome = run({"--seconds", "1", "--input", input});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  // One second at the default 60 fps is the 60 frames shown. The comparison stops after the last
  // label, leaving the slowest frame's value open; the six line ends checked next then rule out
  // further rows.
  EXPECT_TRUE(outcome.out.starts_with("  scene          good\n  simulated      1 s (60 frames at 60 fps)\n"
                                      "  outcome        time up\n  kills          0 (none)\n  shots          none\n"
                                      "  slowest frame  "))
      << outcome.out;
  EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 6);
  EXPECT_TRUE(outcome.err.empty()) << "no progress line when stderr is not a terminal: " << outcome.err;

  const Result table = run({"--seconds", "1", "--input", input, "--details"});
  ASSERT_EQ(table.code, 0) << table.err;
  for (const char* row : {"\n  frames ", "\n  kills by kind ", "\n  sounds by clip ", "\n  events by kind\n"})
    EXPECT_NE(table.out.find(row), std::string::npos) << row << " in\n" << table.out;
  // The script changes no scene, so the one scene_change is the start of the first.
  EXPECT_NE(table.out.find("\n      scene_change  1\n"), std::string::npos) << "counts one to a line:\n" << table.out;

  // 1.5 s at 30 fps is the 45 frames expected below.
  const Result json = run({"--seconds", "1.5", "--fps", "30", "--seed", "7", "--input", input, "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const auto summary = nlohmann::json::parse(json.out);
  EXPECT_EQ(summary["scene"], "good");
  EXPECT_EQ(summary["seed"], 7);
  EXPECT_EQ(summary["fps"], 30);
  EXPECT_EQ(summary["frames"], 45);
  EXPECT_EQ(summary["simulated_seconds"], 1.5);
  EXPECT_EQ(summary["input_events"], 1);
  EXPECT_EQ(summary["objects"], 3);
  EXPECT_EQ(summary["outcome"], "time_up");
  EXPECT_EQ(summary["player"], "") << "nothing is tagged Player";
  // Two rules for all of the summary: a top-level key is lower-case letters and underscores, and a
  // key inside an object value already has the form app::keyOf gives, so applying it again changes
  // nothing. A new entry that breaks either rule fails here without being listed.
  for (const auto& [key, value] : summary.items()) {
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) { return std::islower(c) || c == '_'; })) << key;
    if (!value.is_object()) continue;
    for (const auto& [entry, n] : value.items()) EXPECT_EQ(entry, app::keyOf(entry)) << key;
  }
}

// The range's run, as one JSON object a line: the same run writes the same bytes.
TEST_F(Cli, EventsGoToTheirFileOneObjectALineTheSameEveryRun) {
  const std::string events = (profile.parent_path() / "events.jsonl").string();
  // Both runs write the same path, so the text is read and returned before the second run replaces
  // it.
  auto range = [&] {
    const Result r = isledrop({"run", "range", "--seconds", "6", "--input", (scenesDir() / "range-input.yaml").string(),
                               "--scenes", scenesDir().string(), "--profile", profile.string(), "--events", events});
    EXPECT_EQ(r.code, 0) << r.err;
    std::stringstream read;
    // The unnamed stream lives until the end of this statement, long enough for its whole buffer
    // to be copied.
    read << std::ifstream(events).rdbuf();
    return read.str();
  };
  const std::string first = range();
  EXPECT_EQ(range(), first);

  std::istringstream lines(first);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  // The start of the scene is itself an event, at frame 0 and with an empty object, since it
  // happens to none.
  EXPECT_EQ(line, R"({"t":0.0,"frame":0,"kind":"scene_change","object":"","scene":"range"})");
  // Without this a run that fired nothing would pass, as the checks on a shot would never be
  // reached.
  bool sawShot = false;
  while (std::getline(lines, line)) {
    const auto e = nlohmann::json::parse(line);
    for (const char* key : {"t", "frame", "kind", "object"}) EXPECT_TRUE(e.contains(key)) << line;
    if (e["kind"] != "shot") continue;
    sawShot = true;
    // The objects are not named after their weapons: the M4A1 is fired from `Rifle`, and a shot of
    // any other weapon is expected from `Shotgun`.
    const std::string gun = e["weapon"] == "M4A1" ? "Rifle" : "Shotgun";
    EXPECT_EQ(e["object"], "remy/Head/WeaponHolder/" + gun) << line;
    EXPECT_EQ(e["shooter"], "remy") << line;
  }
  EXPECT_TRUE(sawShot);
}

// Two failures at different moments: a missing folder is met on opening, before play begins, while
// /dev/full opens and fails once it is written to.
TEST_F(Cli, AnEventFileThatCannotBeWrittenWhollyIsAnError) {
  const Result missingFolder = run({"--events", (profile.parent_path() / "no" / "such" / "e.jsonl").string()});
  EXPECT_EQ(missingFolder.code, 2);
  EXPECT_NE(missingFolder.err.find("cannot write the events"), std::string::npos) << missingFolder.err;
  EXPECT_TRUE(missingFolder.out.empty()) << "nothing runs";

  // The first half has been checked by now, so a skip leaves out only the full device.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  const Result full = run({"--events", "/dev/full"});
  EXPECT_EQ(full.code, 2);
  EXPECT_NE(full.err.find("/dev/full: writing the events failed"), std::string::npos) << full.err;
}

TEST_F(Cli, TheTraceGoesToStdoutOrToItsFileAlike) {
  const std::string input = scratchFile("in.yaml", "- {at: 1, press: UI/Add}\n").string();
  // The interval of 0.5 s does not divide the 1.2 s of the run, which brings out how the trace
  // ends.
  const std::vector<std::string> traced = {"--seconds", "1.2", "--input", input, "--trace", "Player/Tally/total,UI/Add/position",
                                           "--trace-every", "0.5", "--json"};
  const Result toStdout = run(traced);
  std::vector<std::string> toFileArgs = traced;
  const std::string file = (profile.parent_path() / "trace.jsonl").string();
  toFileArgs.insert(toFileArgs.end(), {"--out", file});
  const Result toFile = run(toFileArgs);
  ASSERT_EQ(toFile.code, 0) << toFile.err;
  std::stringstream read;
  read << std::ifstream(file).rdbuf();

  // Rows come at 0, 0.5 and 1.0 s, and one more closes the run at 1.2 s, off the interval. Frames
  // are the time multiplied by 60, so 1.2 s is frame 72. The press at 1 s already shows as 2.0 in
  // the row of that time: a row is taken after its frame's input.
  EXPECT_EQ(read.str(),
            R"({"t":0.0,"frame":0,"Player/Tally/total":0.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":0.5,"frame":30,"Player/Tally/total":0.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":1.0,"frame":60,"Player/Tally/total":2.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":1.2,"frame":72,"Player/Tally/total":2.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n");
  // On stdout the summary follows the rows, so only the leading part is compared.
  EXPECT_EQ(toStdout.out.substr(0, read.str().size()), read.str());
  // A trace row left in front of the summary would make two JSON values, which accept() rejects.
  EXPECT_TRUE(nlohmann::json::accept(toFile.out)) << "with --out, stdout holds the summary alone: " << toFile.out;
}

// A menu whose door leads into a match: the script and the trace follow the run into it. The
// menu's name in the build list is not its file's, as scenes keep the list's names.
class SceneChange : public Cli {
 protected:
  void SetUp() override {
    // The override hides the base's SetUp, and run() below needs the profile that it names.
    Cli::SetUp();
    scratchFile("menu.yaml", R"(objects:
  - {name: Door, components: [{type: Door, to: match}]}
  - {name: Player, components: [{type: Tally}]}
)");
    // This tally starts at 10 and the menu's at 0, so a traced total tells which scene's Player
    // was read.
    scratchFile("match.yaml", "objects: [{name: Player, components: [{type: Tally, total: 10}]}]\n");
    dir = scratchFile("game.yaml", "scenes: [{name: lobby, file: menu.yaml}, {file: match.yaml}]\n")
              .parent_path()
              .string();
  }
  // Hides Cli::run and starts in the lobby. At 10 fps an interval of 0.5 s is five frames, so the
  // 2 s give rows at frames 0, 5, 10, 15 and 20.
  Result run(const std::string& script, const std::string& trace) {
    return isledrop({"run", "lobby", "--scenes", dir, "--profile", profile.string(), "--fps", "10", "--seconds", "2",
                     "--input", scratchFile("in.yaml", script).string(), "--trace", trace, "--trace-every", "0.5",
                     "--json"});
  }
  std::string dir;
};

TEST_F(SceneChange, TheScriptAndTheTraceFollowIntoTheNewScene) {
  // A trace field with `@lobby` or `@match` belongs to that scene and reads null while the other
  // plays; one without it is looked up in whichever scene is playing.
  const Result r = run(R"(- {at: 0.5, call: 'Door#Door/open'}
- {at: 1, call: 'Player#Tally/add', arg: 1}     # whichever scene plays: the match by then
- scene: match
- {at: 1.5, set: 'Player#Tally/label', value: in}
)",
                       "scene,Player/Tally/total,Door/Door/to@lobby,Player/Tally/label@match");
  ASSERT_EQ(r.code, 0) << r.err;
  // The search begins at size - 2 to step over the summary's own line end, so the newline it finds
  // is the one that closes the last trace row.
  const std::string lines = r.out.substr(0, r.out.rfind('\n', r.out.size() - 2) + 1);  // all but the summary
  // The door opens at 0.5 s and that frame's row already reads the match, with a total of 10.
  // Adding 1 at 1 s makes 11, and the label set at 1.5 s shows from that row on.
  EXPECT_EQ(lines,
            R"({"t":0.0,"frame":0,"scene":"lobby","Player/Tally/total":0.0,"Door/Door/to@lobby":"match","Player/Tally/label@match":null})" "\n"
            R"({"t":0.5,"frame":5,"scene":"match","Player/Tally/total":10.0,"Door/Door/to@lobby":null,"Player/Tally/label@match":""})" "\n"
            R"({"t":1.0,"frame":10,"scene":"match","Player/Tally/total":11.0,"Door/Door/to@lobby":null,"Player/Tally/label@match":""})" "\n"
            R"({"t":1.5,"frame":15,"scene":"match","Player/Tally/total":11.0,"Door/Door/to@lobby":null,"Player/Tally/label@match":"in"})" "\n"
            R"({"t":2.0,"frame":20,"scene":"match","Player/Tally/total":11.0,"Door/Door/to@lobby":null,"Player/Tally/label@match":"in"})" "\n");
}

TEST_F(SceneChange, APathTheNewSceneLacksIsReportedThere) {
  const std::string open = "- {at: 0.5, call: 'Door#Door/open'}\n";
  struct Case {
    std::string script, trace, error;
  };
  // `Door` does exist in the lobby where the run starts, so the first message must name the scene
  // that lacks it. In the second, the `- scene: match` heading decides which scene UI/Start is
  // looked for in.
  const Case cases[] = {
      {open, "Door/Door/to", "--trace 'Door/Door/to' in scene 'match': no object at path 'Door'"},
      {open + "- scene: match\n- {at: 1, press: UI/Start}\n", "time",
       "in.yaml:3:18: no object at path 'UI/Start' in scene 'match'"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.script, c.trace);
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

TEST_F(SceneChange, ValidateChecksEachScenesEventsInItsOwnScene) {
  // Rewrites SetUp's list to pair the lobby with a script. The call on the script's first line
  // finds `Door` in the lobby; only the `Door` under the match heading, at 3:21, is refused.
  scratchFile("game.yaml", "scenes: [{name: lobby, file: menu.yaml, input: in.yaml}, {file: match.yaml}]\n");
  scratchFile("in.yaml", "- {at: 0.5, call: 'Door#Door/open'}\n- scene: match\n- {at: 1, activate: Door}\n");
  const Result r = isledrop({"validate", "lobby", "--scenes", dir});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("in.yaml:3:21: no object at path 'Door' in scene 'match'"), std::string::npos) << r.err;
}

TEST_F(Cli, InspectListsTheTreeAndOneObjectsFields) {
  const Result tree = isledrop({"inspect", good});
  ASSERT_EQ(tree.code, 0) << tree.err;
  // A child is indented two spaces under its parent, and an object without components, like UI,
  // gets no brackets.
  EXPECT_EQ(tree.out, "Player  [Tally]\nUI\n  Add  [Button]\n");
  const Result object = isledrop({"inspect", good, "Player"});
  ASSERT_EQ(object.code, 0) << object.err;
  // The scene sets none of these three fields, so the values are Tally's defaults: inspect lists
  // fields whether or not the file mentions them.
  EXPECT_NE(object.out.find(R"(Tally {"label":"","pointed":null,"total":0.0})"), std::string::npos) << object.out;
}

// A line of `text` matches `pattern` whole.
testing::AssertionResult hasLine(const std::string& text, const std::string& pattern) {
  std::istringstream lines(text);
  // regex_match() must fit the whole line, which is why the patterns below begin with ` +` for the
  // indent and use it between columns, leaving their widths open.
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, std::regex(pattern))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no line is '" << pattern << "' in:\n" << text;
}

TEST(Types, ListsEveryComponentTypeInRegistrationOrderThenTheRecords) {
  const Result r = isledrop({"types"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Each name is sought with its indent and both line ends, so a longer name that contains it
  // cannot match. The positions found then stand for the order.
  const size_t button = r.out.find("\n  Button\n"), rigidbody = r.out.find("\n  Rigidbody\n"),
               chasing = r.out.find("\n  Chasing\n"), tally = r.out.find("\n  Tally\n"),
               records = r.out.find("\nrecord types:\n");
  // A name that is not found gives npos, the largest value. For Tally that would let `chasing <
  // tally` pass, hence this check; the names before it would fail their own comparison.
  ASSERT_NE(tally, std::string::npos) << r.out;
  EXPECT_LT(button, rigidbody) << "engine types first, in their facilities' order";
  EXPECT_LT(rigidbody, chasing) << "then the game's";
  EXPECT_LT(chasing, tally) << "then what the program registered last";
  EXPECT_LT(tally, records);
  EXPECT_NE(r.out.find("\n  Collider (abstract)\n  BoxCollider : Collider\n"), std::string::npos) << r.out;
  // The search begins at the records heading, so SplatLayer has to stand below it; without the
  // heading it would begin at npos and find nothing.
  EXPECT_NE(r.out.find("\n  SplatLayer\n", records), std::string::npos) << r.out;
}

TEST(Types, ShowsEachFieldsKindDefaultAndCommentThenTheOperations) {
  const Result chasing = isledrop({"types", "Chasing"});
  ASSERT_EQ(chasing.code, 0) << chasing.err;
  EXPECT_TRUE(hasLine(chasing.out, "Chasing: component type"));
  EXPECT_TRUE(hasLine(chasing.out, R"( +damage +float +15\.0 +of one strike)"));
  // The dot in `zombie.s` matches any one character, here the apostrophe.
  EXPECT_TRUE(hasLine(chasing.out, R"( +agent +reference to NavAgent +null +its speed is the zombie.s speed)"));
  EXPECT_NE(chasing.out.find("operations:\n  CheckAttack()\n  LateDistanceUpdate(number)\n"), std::string::npos)
      << chasing.out;

  const Result tally = isledrop({"types", "Tally"});
  // Tally's operations show each form an argument takes in this list: a number, a text, a
  // reference, and none.
  EXPECT_NE(tally.out.find("operations:\n  add(number)\n  rename(text)\n  point(reference)\n  ping()\n"),
            std::string::npos)
      << tally.out;

  const Result walker = isledrop({"types", "FirstPersonController"});
  // A record held by value takes a row of its own and then one for each field under a dotted name,
  // as the next check expects.
  EXPECT_TRUE(hasLine(walker.out, R"( +mouseLook +record MouseLook +how the look turns)"));
  EXPECT_TRUE(hasLine(walker.out, R"( +mouseLook\.recoilRecovery +float +10\.0 +how fast recoil falls, per second)"))
      << "a record held by value lists its own fields' defaults";
  EXPECT_TRUE(hasLine(walker.out, "operations: none"));

  const Result enums = isledrop({"types", "EnemyType"});
  EXPECT_TRUE(hasLine(enums.out, R"( +type +enum of BIO, MECH +"BIO" +flesh or machine)"));
  const Result terrain = isledrop({"types", "Terrain"});
  EXPECT_TRUE(hasLine(terrain.out, R"( +layers +list of record SplatLayer +\[\] +the painted texture layers.*)"));
}

TEST(Types, SaysWhatComesFromTheBaseAndGivesAnAbstractTypeNoDefaults) {
  const Result box = isledrop({"types", "BoxCollider"});
  ASSERT_EQ(box.code, 0) << box.err;
  EXPECT_TRUE(hasLine(box.out, "BoxCollider: component type, based on Collider"));
  // An inherited field is listed with the type it comes from, after a comment whose wording is
  // left open by `.*`.
  EXPECT_TRUE(hasLine(box.out, R"( +isTrigger +bool +false +blocks nothing.* \(from Collider\))"));
  EXPECT_TRUE(hasLine(box.out, R"( +size +Vec3 +\[1\.0,1\.0,1\.0\] +full edge lengths, in the object's space)"));
  EXPECT_TRUE(hasLine(box.out, R"( +refreshShape\(\) +\(from Collider\))"));

  const Result collider = isledrop({"types", "Collider"});
  EXPECT_TRUE(hasLine(collider.out, "Collider: abstract component type"));
  // A dash stands where BoxCollider has `false`: no object of an abstract type can be made to read
  // a default from.
  EXPECT_TRUE(hasLine(collider.out, R"( +isTrigger +bool +- +blocks nothing.*)"));
  // This pattern ends at the parentheses, so an origin written after them, as in BoxCollider's
  // list, would fail the match.
  EXPECT_TRUE(hasLine(collider.out, R"( +refreshShape\(\))"));
}

TEST(Types, AnUnknownNameFarFromEveryTypeGetsNoSuggestion) {
  const Result r = isledrop({"types", "Zombie"});
  EXPECT_EQ(r.code, 2);
  // All of stderr is compared, so a suggestion of any kind would fail; the table of bad input has
  // the names near enough to get one.
  EXPECT_EQ(r.err, "unknown type 'Zombie'\n");
}

}  // namespace
}  // namespace apptest
