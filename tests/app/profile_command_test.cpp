// `isledrop profile` as players and testers use it, and the wardrobe scene leaving its
// purchases in the profile it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "fixture.h"
#include "platform/core/log.h"
#include "platform/store/profile_store.h"

namespace apptest {
namespace {

struct Result {
  int code;
  std::string out, err;
};

class ProfileCommand : public testing::Test {
 protected:
  // A profile of the test's own, left over from no earlier run.
  void SetUp() override {
    profile = scratchFile("profile.db", "").parent_path() / "player.db";
    // SQLite may keep a write-ahead log and a shared-memory file beside the database under these
    // suffixes, so they go together with it. Removing a file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(profile.string() + suffix);
  }
  // Runs the command in-process with the program name put in front and the profile option at the
  // end, so tests spell out just the subcommand. The path is read at each call: assigning to
  // `profile` redirects the calls after it.
  Result isledrop(std::vector<std::string> args) {
    registerTestTypes();
    args.insert(args.begin(), "isledrop");
    args.insert(args.end(), {"--profile", profile.string()});
    std::ostringstream out, err;
    const int code = app::runCli(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::filesystem::path profile;
};

// A value becomes an integer only when it is spelled as that integer would be printed: -7 does,
// while 007, +5 and -0 stay texts. The --text option keeps even 500 a text.
TEST_F(ProfileCommand, SetStoresPlainWholeNumbersAsIntegersAndTheRestAsTexts) {
  struct Case {
    std::vector<std::string> set;
    const char* printed;  // by get
  };
  const Case cases[] = {
      {{"name", "500"}, "integer 500"},
      {{"name", "-7"}, "integer -7"},
      {{"name", "0"}, "integer 0"},
      {{"name", "2147483647"}, "integer 2147483647"},
      {{"name", "500", "--text"}, "text \"500\""},
      {{"name", "007"}, "text \"007\""},  // not a plain number: kept as typed
      {{"name", "+5"}, "text \"+5\""},
      {{"name", "-0"}, "text \"-0\""},
      {{"name", "1.5"}, "text \"1.5\""},
      {{"name", "bluehelm"}, "text \"bluehelm\""},
      {{"name", ""}, "text \"\""},
      {{"name", "say \"hi\"\n"}, "text \"say \\\"hi\\\"\\n\""},
  };
  // The cases share one key and one file, so a set must also replace the earlier type: after
  // integer 2147483647, 500 with --text has to read back as a text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set[1]);
    std::vector<std::string> args = {"profile", "set"};
    args.insert(args.end(), c.set.begin(), c.set.end());
    ASSERT_EQ(isledrop(args).code, 0);
    const Result got = isledrop({"profile", "get", "name"});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, std::string(c.printed) + "\n");
  }
}

TEST_F(ProfileCommand, ShowListsEveryKeyWithItsTypeAndEraseEmptiesTheProfile) {
  {
    // The inner block ends this store's life before the commands open the same file.
    engine::ProfileStore store(profile);
    store.setInt("name", 71);
    store.setString("namee", "Remy");
    store.setString("odd key", "x");
  }
  const Result shown = isledrop({"profile", "show"});
  EXPECT_EQ(shown.code, 0);
  // The key column is as wide as the longest printed key plus two spaces. Here that is "odd key",
  // nine characters with the quotes its space calls for, so name is followed by seven spaces.
  EXPECT_EQ(shown.out,
            "name       integer  71\n"
            "namee      text     \"Remy\"\n"
            "\"odd key\"  text     \"x\"\n");
  // Comparing parsed JSON checks the types too: 71 must come back as a number, not as the text
  // "71".
  const Result json = isledrop({"profile", "show", "--json"});
  EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json({{"name", 71}, {"namee", "Remy"}, {"odd key", "x"}}));
  EXPECT_EQ(isledrop({"profile", "get", "name", "--json"}).out, "71\n");

  const Result erased = isledrop({"profile", "erase"});
  EXPECT_EQ(erased.out, "erased 3 keys\n");
  EXPECT_EQ(isledrop({"profile", "show"}).out, "(no keys)\n");
  EXPECT_TRUE(engine::ProfileStore(profile).keys().empty());
}

TEST_F(ProfileCommand, MistakesAreReportedAndChangeNothing) {
  // This has to come before the first set, which creates the file; until then show must fail and
  // leave no file behind.
  const Result missing = isledrop({"profile", "show"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(profile)) << "nothing is made by looking";

  ASSERT_EQ(isledrop({"profile", "set", "namee", "Remy"}).code, 0);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  // Exit code 1 means a well-formed question whose key is absent; 2 means the command itself could
  // not be accepted.
  const Case cases[] = {
      {{"profile", "set", "name", "99999999999"}, 2, "outside the integer range"},
      {{"profile", "set", "name"}, 2, "value"},
      {{"profile", "get", "name"}, 1, "no key \"name\""},
      {{"profile", "frobnicate"}, 2, "subcommand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = isledrop(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // The number out of range must not slip in as a text the way 007 does, so namee is still the
  // sole key.
  EXPECT_EQ(engine::ProfileStore(profile).keys(), std::vector<std::string>{"namee"});

  const std::filesystem::path foreign = scratchFile("notes.txt", "not a profile\n");
  // From here the helper works on an existing text file instead of a database.
  profile = foreign;
  const Result r = isledrop({"profile", "set", "name", "5"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("not an SQLite database"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ProfileCommand, TheWardrobeScenesInputLeavesItsPurchasesInTheProfile) {
  registerTestTypes();
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "run", "wardrobe", "--input", (scenesDir() / "wardrobe-input.yaml").string(),
                         "--scenes", scenesDir().string(), "--profile", profile.string()},
                        out, err),
            0)
      << err.str();
  const engine::ProfileStore store(profile);
  EXPECT_EQ(store.getInt("name"), 71) << "500 given, 429 spent, the legendary refused";
  // Keys and values are matched letter for letter, "purhased" under pants1 included, so changing a
  // spelling in the scene's data or code breaks this table.
  const std::pair<const char*, const char*> kept[] = {
      {"shirts", "shirt3"},      {"shirts3", "purchased"}, {"shits1", "purchased"},    {"pants", "pant1"},
      {"pants1", "purhased"},    {"pchc", "pnt4"},         {"cap4", "purchased"},      {"hair", "pat2"},
      {"ekbare2", "purchased"},  {"pantgs", "pant6"},      {"ekbare386", "purchased"}, {"ntsa", "pant1"},
      {"ekbare25", "purchased"}, {"pan", "pan2"},          {"ekbare20", "purchased"},  {"namee", "Remy"},
  };
  for (const auto& [key, value] : kept) EXPECT_EQ(store.getString(key), value) << key;
  EXPECT_FALSE(store.hasKey("ekbare36")) << "legendary skin 1 was not bought";
  EXPECT_FALSE(store.hasKey("plants"));
}

TEST_F(ProfileCommand, ThePremiumPreviewPlaysAndEndsWithEveryChoiceCleared) {
  registerTestTypes();
  std::ostringstream out, err;
  ASSERT_EQ(app::runCli({"isledrop", "run", "premium", "--input", (scenesDir() / "premium-input.yaml").string(),
                         "--scenes", scenesDir().string(), "--profile", profile.string()},
                        out, err),
            0)
      << err.str();
  const engine::ProfileStore store(profile);
  // The profile file did not exist before the run, so these eight keys are all the run's own.
  EXPECT_EQ(store.keys().size(), 8u);
  EXPECT_EQ(store.getString("helmetnew"), "helmet99");
}

// No --profile is passed here, so the program looks for the player's own file under XDG_DATA_HOME,
// which the test points at a directory holding a text file in its place.
TEST_F(ProfileCommand, APlayersOwnProfileThatCannotBeUsedIsPlayedInMemoryAndLeftAlone) {
  const std::filesystem::path dataHome = profile.parent_path() / "data";
  const std::filesystem::path own = dataHome / "isledrop" / "profile.db";
  std::filesystem::create_directories(own.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // run starts.
  std::ofstream(own) << "my notes, not a profile\n";
  const char* old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
  // `old` only tells whether the variable was set at all.
  const std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  registerTestTypes();
  std::ostringstream out, err;
  const int code = app::runCli({"isledrop", "run", "wardrobe", "--input",
                                (scenesDir() / "wardrobe-input.yaml").string(), "--scenes", scenesDir().string()},
                               out, err);
  // The environment belongs to the whole process, so it is put back before any check. A variable
  // that was unset is removed again rather than left empty.
  old ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(code, 0) << err.str();
  std::ifstream in(own);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes, not a profile\n");
  size_t told = 0;
  // Each comparison adds 0 or 1, so a line counts once however often it names the path.
  for (const std::string& line : engine::logLines()) told += line.find(own.string()) != std::string::npos;
  EXPECT_EQ(told, 1u) << "one line tells the player";
}

}  // namespace
}  // namespace apptest
