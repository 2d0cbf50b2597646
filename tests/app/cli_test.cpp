#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "fixture.h"

namespace apptest {
namespace {

struct Result {
  int code;
  std::string out, err;
};

Result isledrop(std::vector<std::string> args) {
  registerTestTypes();
  args.insert(args.begin(), "isledrop");
  std::ostringstream out, err;
  const int code = app::runCli(args, out, err);
  return {code, out.str(), err.str()};
}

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

TEST_F(Cli, BadInputExitsTwoWithTheMessageOnStderr) {
  const std::string badInput = scratchFile("in.yaml", "- {at: 1, press: UI/Ad}\n").string();
  const std::string notAProfile = scratchFile("notes.txt", "not a profile, just some text\n").string();
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of stderr
  };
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
  };
  for (const Case& c : cases) {
    const Result r = isledrop(c.args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << "stderr: " << r.err;
  }
}

TEST_F(Cli, ValidateSaysOkPerGoodFile) {
  const Result r = isledrop({"validate", good, bad});
  EXPECT_EQ(r.out, "ok " + good + "\n") << "the good file is reported even when another fails";
  EXPECT_EQ(isledrop({"validate", good}).code, 0);
}

TEST_F(Cli, ValidateChecksTheInputScriptTheBuildListPairs) {
  const Result shipped = isledrop({"validate", "playground", "--scenes", scenesDir().string()});
  EXPECT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_EQ(shipped.out, "ok " + (scenesDir() / "playground.yaml").string() + "\nok " +
                             (scenesDir() / "playground-input.yaml").string() + "\n");

  scratchFile("good-input.yaml", "- {at: 1, press: UI/Nothing}\n");
  const std::string dir = scratchFile("game.yaml", "scenes: [{file: good.yaml, input: good-input.yaml}]\n").parent_path();
  const Result r = isledrop({"validate", good, "--scenes", dir});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("good-input.yaml:1:18: no object at path 'UI/Nothing'"), std::string::npos) << r.err;
}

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
    args.insert(args.end(), {"--scenes", dir, "--profile", profile.string(), "--seconds", "0.5", "--json"});
    const Result r = isledrop(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["input_events"], c.inputEvents) << testing::PrintToString(c.args);
  }
  EXPECT_EQ(isledrop({"run", "good", "--scenes", dir, "--input", other, "--no-input"}).code, 2);

  scratchFile("game.yaml", "scenes: [{file: good.yaml, input: gone.yaml}]\n");
  const Result unpaired = isledrop({"run", "good", "--scenes", dir});
  EXPECT_EQ(unpaired.code, 2);
  EXPECT_NE(unpaired.err.find("game.yaml:1:35: scenes[0]/input: no such file"), std::string::npos) << unpaired.err;
}

TEST_F(Cli, VersionAndHelpSayWhatTheyShould) {
  const Result version = isledrop({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("isledrop ", 0), 0u) << version.out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"run", "--help"}}) {
    const Result help = isledrop(args);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Exit status: 0 success; 2 bad input"), std::string::npos) << help.out;
  }
}

TEST_F(Cli, RunPrintsItsSummaryAsTableOrJson) {
  const std::string input = scratchFile("in.yaml", "- {at: 0.5, press: UI/Add}\n").string();
  const Result table = run({"--seconds", "1", "--input", input});
  ASSERT_EQ(table.code, 0) << table.err;
  EXPECT_NE(table.out.find("  scene "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  frames "), std::string::npos) << table.out;
  EXPECT_TRUE(table.err.empty()) << "no progress line when stderr is not a terminal: " << table.err;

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
}

TEST_F(Cli, TheTraceGoesToStdoutOrToItsFileAlike) {
  const std::string input = scratchFile("in.yaml", "- {at: 1, press: UI/Add}\n").string();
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

  EXPECT_EQ(read.str(),
            R"({"t":0.0,"frame":0,"Player/Tally/total":0.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":0.5,"frame":30,"Player/Tally/total":0.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":1.0,"frame":60,"Player/Tally/total":2.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n"
            R"({"t":1.2,"frame":72,"Player/Tally/total":2.0,"UI/Add/position":[0.0,0.0,0.0]})" "\n");
  EXPECT_EQ(toStdout.out.substr(0, read.str().size()), read.str());
  EXPECT_TRUE(nlohmann::json::accept(toFile.out)) << "with --out, stdout holds the summary alone: " << toFile.out;
}

// A menu whose door leads into a match: the script and the trace follow the run into it. The
// menu's name in the build list is not its file's, as scenes keep the list's names.
class SceneChange : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    scratchFile("menu.yaml", R"(objects:
  - {name: Door, components: [{type: Door, to: match}]}
  - {name: Player, components: [{type: Tally}]}
)");
    scratchFile("match.yaml", "objects: [{name: Player, components: [{type: Tally, total: 10}]}]\n");
    dir = scratchFile("game.yaml", "scenes: [{name: lobby, file: menu.yaml}, {file: match.yaml}]\n")
              .parent_path()
              .string();
  }
  Result run(const std::string& script, const std::string& trace) {
    return isledrop({"run", "lobby", "--scenes", dir, "--profile", profile.string(), "--fps", "10", "--seconds", "2",
                     "--input", scratchFile("in.yaml", script).string(), "--trace", trace, "--trace-every", "0.5",
                     "--json"});
  }
  std::string dir;
};

TEST_F(SceneChange, TheScriptAndTheTraceFollowIntoTheNewScene) {
  const Result r = run(R"(- {at: 0.5, call: 'Door#Door/open'}
- {at: 1, call: 'Player#Tally/add', arg: 1}     # whichever scene plays: the match by then
- scene: match
- {at: 1.5, set: 'Player#Tally/label', value: in}
)",
                       "scene,Player/Tally/total,Door/Door/to@lobby,Player/Tally/label@match");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string lines = r.out.substr(0, r.out.rfind('{'));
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
  scratchFile("game.yaml", "scenes: [{name: lobby, file: menu.yaml, input: in.yaml}, {file: match.yaml}]\n");
  scratchFile("in.yaml", "- {at: 0.5, call: 'Door#Door/open'}\n- scene: match\n- {at: 1, activate: Door}\n");
  const Result r = isledrop({"validate", "lobby", "--scenes", dir});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("in.yaml:3:21: no object at path 'Door' in scene 'match'"), std::string::npos) << r.err;
}

TEST_F(Cli, InspectListsTheTreeAndOneObjectsFields) {
  const Result tree = isledrop({"inspect", good});
  ASSERT_EQ(tree.code, 0) << tree.err;
  EXPECT_EQ(tree.out, "Player  [Tally]\nUI\n  Add  [Button]\n");
  const Result object = isledrop({"inspect", good, "Player"});
  ASSERT_EQ(object.code, 0) << object.err;
  EXPECT_NE(object.out.find(R"(Tally {"label":"","pointed":null,"total":0.0})"), std::string::npos) << object.out;
}

}  // namespace
}  // namespace apptest
