// The layers, read off every #include: platform/ includes no game folder and not app/; core/
// includes no other game folder and not app/; no game folder includes app/. A game folder is one
// whose CMakeLists.txt adds sources to the game library, so a new subsystem is checked as soon
// as it builds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layers {
  std::set<std::string> gameFolders;
};

Layers layersOf(const fs::path& root) {
  static const std::regex addsGameSources(R"((target_sources|add_library)\s*\(\s*isledrop_game\b)");
  Layers layers;
  for (const fs::directory_entry& dir : fs::directory_iterator(root)) {
    std::ifstream cmake(dir.path() / "CMakeLists.txt");
    const std::string text{std::istreambuf_iterator<char>(cmake), {}};
    if (std::regex_search(text, addsGameSources)) layers.gameFolders.insert(dir.path().filename().string());
  }
  return layers;
}

// Why `from` may not include `to`, or nothing when it may.
std::optional<std::string> forbidden(const Layers& layers, const std::string& from, const std::string& to) {
  const bool toGame = layers.gameFolders.count(to) > 0;
  if (from == to || (!toGame && to != "app")) return std::nullopt;
  if (from == "platform") return "platform/ stands below the game and app/";
  if (from == "core") return "core/ stands below the other game folders and app/";
  if (to == "app") return "the game stands below app/";
  return std::nullopt;
}

bool isSource(const fs::path& p) {
  static const std::set<std::string> kinds = {".h", ".hpp", ".inl", ".cpp", ".cc"};
  return kinds.count(p.extension().string()) > 0;
}

// The top folder of the included file: next to the includer when it is there, else from the root.
std::string folderOfInclude(const fs::path& root, const fs::path& includer, const std::string& included) {
  fs::path target = includer.parent_path() / included;
  if (!fs::exists(target)) target = root / included;
  const fs::path relative = target.lexically_normal().lexically_relative(root);
  return relative.empty() ? std::string() : relative.begin()->string();
}

struct Scan {
  int files = 0;
  std::vector<std::string> violations;  // "file:line: #include ... (why)"
};

Scan scanIncludes(const fs::path& root) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  const Layers layers = layersOf(root);
  std::vector<std::string> folders(layers.gameFolders.begin(), layers.gameFolders.end());
  folders.push_back("platform");
  Scan scan;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder))
      if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      ++scan.files;
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        const std::string to = folderOfInclude(root, file, m[1].str());
        if (auto why = forbidden(layers, folder, to))
          scan.violations.push_back(fs::relative(file, root).string() + ":" + std::to_string(number) + ": " + line +
                                    " (" + *why + ")");
      }
    }
  }
  return scan;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(Layering, EveryIncludeKeepsToTheLayers) {
  const Scan scan = scanIncludes(ISLEDROP_SOURCE_DIR);
  ASSERT_GT(scan.files, 0) << "no sources found under " << ISLEDROP_SOURCE_DIR;
  EXPECT_TRUE(scan.violations.empty()) << joined(scan.violations);
}

// A small tree with one include of each kind, so the check above cannot pass by seeing nothing.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // Per process: other checkouts may run this test at the same time.
    root = fs::temp_directory_path() / ("isledrop_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"core", "weapons", "game"})
      write(std::string(folder) + "/CMakeLists.txt", "target_sources(isledrop_game PRIVATE x.cpp)\n");
    write("game/CMakeLists.txt", "add_library(isledrop_game STATIC register.cpp)\n");
    write("app/CMakeLists.txt", "target_link_libraries(isledrop_app PUBLIC isledrop_game)\n");
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }

  fs::path root;
};

TEST_F(PlantedTree, NamesEveryIncludeAcrossALayerAndNoOther) {
  struct Case {
    std::string file;
    std::string include;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"platform/core/a.h", "platform/core/b.h", true},
      {"platform/ui/c.cpp", "core/x.h", false},
      {"platform/ui/d.cpp", "app/cli.h", false},
      {"core/e.cpp", "platform/core/a.h", true},
      {"core/f.cpp", "weapons/gun.h", false},
      {"core/g.cpp", "../weapons/gun.h", false},
      {"core/h.h", "app/run.h", false},
      {"weapons/i.cpp", "core/x.h", true},
      {"weapons/j.cpp", "gun.h", true},
      {"weapons/k.cpp", "app/run.h", false},
      {"game/register.cpp", "weapons/gun.h", true},
      {"core/l.cpp", "tests/support/game_world.h", true},  // not a layer of the rules
  };
  write("weapons/gun.h", "");
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    write(c.file, "// first line\n#include \"" + c.include + "\"\n");
    if (!c.allowed) expected.push_back(c.file + ":2");
  }
  const Scan scan = scanIncludes(root);
  std::vector<std::string> found;
  for (const std::string& v : scan.violations) found.push_back(v.substr(0, v.find(": ")));
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected) << joined(scan.violations);
}

}  // namespace
