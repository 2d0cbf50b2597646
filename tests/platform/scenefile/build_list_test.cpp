// The build list: scenes by name and index, and switching between them at the end of a frame.
#include <gtest/gtest.h>

#include "platform/scenefile/scene_file.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

// Asks for another scene from its frame callback, and notes what still runs in that frame.
class Switcher : public Component {
 public:
  // The scene name handed to loadScene, filled from the scene file through the field registered
  // below. Left empty, as in arena.yaml, the component asks for nothing and its scene stays.
  std::string next;
  // Static, so the entries outlive the components that wrote them: the menu's lines must still be
  // readable after its scene is destroyed.
  static inline std::vector<std::string> log;
  void update() override {
    log.push_back(scene().name() + ".update");
    if (!next.empty()) runtime().loadScene(next);
  }
  void lateUpdate() override { log.push_back(scene().name() + ".lateUpdate"); }
  void awake() override { log.push_back(scene().name() + ".awake"); }
  void onDestroy() override { log.push_back(scene().name() + ".onDestroy"); }
};

struct BuildListFixture : ::testing::Test {
  BuildListFixture() {
    registerTestTypes();
    // gtest builds a new fixture for each test, but the static initializer runs once per process,
    // so Switcher is added to the type registry a single time.
    [[maybe_unused]] static const bool registered = [] {
      types().add<Switcher>("Switcher").field("next", &Switcher::next);
      return true;
    }();
    // The log is shared by every test in the process, so each one starts it afresh.
    Switcher::log.clear();
    dir.write("menu.yaml", "objects: [{name: Menu, components: [{type: Switcher, next: arena}]}]\n");
    std::filesystem::create_directories(dir.path / "levels");
    dir.write("levels/arena.yaml", "objects: [{name: Arena, components: [{type: Switcher}]}]\n");
  }
  TempDir dir;
};

TEST_F(BuildListFixture, ReadsNamesFilesAndTheDefault) {
  const auto game = dir.write("game.yaml", R"(# build order
scenes:
  - {name: menu, file: menu.yaml}
  - {name: arena, file: levels/arena.yaml}
default: arena
)");
  const BuildList list = loadBuildList(game);
  EXPECT_EQ(list.file, game);
  EXPECT_EQ(list.names, (std::vector<std::string>{"menu", "arena"}));
  // Paths stay as written in the list, relative to it, and are not joined with the temporary
  // directory.
  EXPECT_EQ(list.files, (std::vector<std::filesystem::path>{"menu.yaml", "levels/arena.yaml"}));
  // The default is the second entry here, so this cannot pass by falling back to the first scene.
  EXPECT_EQ(list.defaultScene, "arena");

  // Without a default the first scene is it; without a name the file's stem is.
  const BuildList bare =
      loadBuildList(dir.write("bare.yaml", "scenes: [{file: levels/arena.yaml}, {file: menu.yaml}]\n"));
  EXPECT_EQ(bare.names, (std::vector<std::string>{"arena", "menu"}));
  EXPECT_EQ(bare.defaultScene, "arena");
}

TEST_F(BuildListFixture, BadListsSayWhatIsWrongAndWhere) {
  struct Case {
    const char* text;
    const char* error;  // after "<dir>/game.yaml:"
  };
  // Lines and columns count from 1. In the repeated name's case, 3:12 is where the second 'menu'
  // starts, so the message points at the duplicate and not at the first use.
  const Case cases[] = {
      {"", "1:1: the file is empty"},
      {"default: menu\n", "1:1: the build list has no scenes: add scenes: [{name: ..., file: ...}]"},
      {"scenes: []\n", "1:9: scenes: the build list has no scenes"},
      {"scenes: [{name: menu, file: menu.yaml}]\norder: 1\n",
       "2:1: order: unknown key (a build list has scenes and default)"},
      {"scenes: [{name: menu}]\n", "1:10: scenes[0]: a scene needs a file"},
      {"scenes:\n  - {name: menu, file: menu.yaml}\n  - {name: menu, file: levels/arena.yaml}\n",
       "3:12: scenes[1]: a scene named 'menu' is already in the list"},
      {"scenes: [{name: menu, file: menu.yaml}]\ndefault: arena\n",
       "2:10: default: no scene named 'arena' in the list"},
  };
  for (const Case& c : cases) {
    const auto game = dir.write("game.yaml", c.text);
    try {
      loadBuildList(game);
      ADD_FAILURE() << "loaded:\n" << c.text;
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), game.string() + ":" + c.error) << c.text;
    }
  }
  // Kept out of the table because the message holds the full path, known only at run time. It also
  // shows that a relative file is looked up beside the list.
  const auto game = dir.write("game.yaml", "scenes: [{name: menu, file: manu.yaml}]\n");
  try {
    loadBuildList(game);
    ADD_FAILURE() << "a list naming a missing file loads";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()),
              game.string() + ":1:29: scenes[0]/file: no such file '" + (dir.path / "manu.yaml").string() + "'");
  }
  EXPECT_THROW(loadBuildList(dir.path / "none.yaml"), SceneError);
}

TEST_F(BuildListFixture, LoadSceneSwitchesByNameOrIndexAtTheEndOfTheFrame) {
  const BuildList list = loadBuildList(dir.write("game.yaml", R"(scenes:
  - {name: menu, file: menu.yaml}
  - {name: arena, file: levels/arena.yaml}
)"));
  Runtime runtime;
  installBuildList(runtime, list);
  EXPECT_EQ(runtime.buildList(), list.names);
  runtime.setScene(loadSceneFile(runtime, dir.path / "menu.yaml"));
  EXPECT_EQ(runtime.sceneIndex(), 0);

  runtime.frame(0.02f);  // the menu asks for the arena during its update
  // The request does not cut the frame short: lateUpdate still runs, then the old scene is
  // destroyed before the new one awakes. The arena gets no update in the frame it arrives.
  EXPECT_EQ(Switcher::log, (std::vector<std::string>{"menu.awake", "menu.update", "menu.lateUpdate", "menu.onDestroy",
                                                     "arena.awake"}));
  ASSERT_NE(runtime.scene(), nullptr);
  EXPECT_EQ(runtime.scene()->name(), "arena");
  EXPECT_EQ(runtime.sceneIndex(), 1);
  EXPECT_NE(runtime.scene()->findPath("Arena"), nullptr);

  runtime.loadScene(0);
  EXPECT_EQ(runtime.scene()->name(), "arena") << "nothing changes before the frame ends";
  // The arena's Switcher has no next, so its update leaves the request for index 0 in place.
  runtime.frame(0.02f);
  EXPECT_EQ(runtime.scene()->name(), "menu");
}

TEST_F(BuildListFixture, ASceneTakesItsNameFromTheList) {
  Runtime runtime;
  // The file's stem is 'menu' but the list says 'lobby', so the checks below tell the two sources
  // of a name apart.
  installBuildList(runtime, loadBuildList(dir.write("game.yaml", "scenes: [{name: lobby, file: menu.yaml}]\n")));
  runtime.loadScene("lobby");
  runtime.frame(0.02f);
  ASSERT_NE(runtime.scene(), nullptr);
  EXPECT_EQ(runtime.scene()->name(), "lobby");
  EXPECT_EQ(runtime.sceneIndex(), 0);
}

}  // namespace
}  // namespace scenefiletest
