// Every ```yaml block of docs/SCENES.md holds with the game's registered types. A block is a
// scene file read as if it lay in scenes/ (so it may name the shipped template files), or a
// build list when its top level has `scenes`. A block that shows an error says so on its first
// line, `# fails: field/path: message`, and must fail with exactly that first error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/scenefile/scene_file.h"
#include "tests/support/game_world.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ISLEDROP_SOURCE_DIR;

struct Block {
  int line = 0;  // of the opening fence, 1-based
  std::string text;
};

std::vector<Block> yamlBlocks(const fs::path& markdown) {
  std::ifstream in(markdown);
  std::vector<Block> blocks;
  bool inside = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!inside && line == "```yaml") {
      blocks.push_back({number, ""});
      inside = true;
    } else if (inside && line == "```") {
      inside = false;
    } else if (inside) {
      blocks.back().text += line + "\n";
    }
  }
  return blocks;
}

// The first error as "field/path: message", or empty when the block reads without one.
std::string firstError(engine::Runtime& runtime, const std::string& text) {
  const fs::path scenes = kSource / "scenes";
  const bool buildList = text.starts_with("scenes:") || text.find("\nscenes:") != std::string::npos;
  try {
    if (buildList) {
      engine::loadBuildListText(text, scenes / "game.yaml");
      return {};
    }
    const std::vector<engine::SceneError> errors =
        engine::validateSceneText(runtime, text, (scenes / "example.yaml").string());
    if (errors.empty()) return {};
    throw errors.front();
  } catch (const engine::SceneError& e) {
    return e.fieldPath.empty() ? e.message : e.fieldPath + ": " + e.message;
  }
}

TEST(ScenesMd, EveryYamlBlockReadsAsItSays) {
  static const bool registered = (gametest::registerGameTypes(), true);  // once per process
  (void)registered;
  engine::Runtime runtime;
  const std::vector<Block> blocks = yamlBlocks(kSource / "docs" / "SCENES.md");
  ASSERT_GT(blocks.size(), 5u) << "the guide's examples were not found";
  const std::string marker = "# fails: ";
  for (const Block& b : blocks) {
    SCOPED_TRACE("docs/SCENES.md:" + std::to_string(b.line));
    const std::string expected =
        b.text.starts_with(marker) ? b.text.substr(marker.size(), b.text.find('\n') - marker.size()) : "";
    EXPECT_EQ(firstError(runtime, b.text), expected) << b.text;
  }
}

}  // namespace
