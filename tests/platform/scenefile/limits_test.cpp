// The limits a scene is loaded under: each, when passed, is a SceneError at the place passed,
// and the scene loads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/scene_reader.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

std::string firstError(Runtime& runtime, const std::string& text) {
  const std::vector<SceneError> errors = validateSceneText(runtime, text, "big.yaml");
  return errors.empty() ? "" : errors.front().what();
}

TEST(SceneLimits, NestingPastTheDepthLimitIsRefusedWhereItGoesTooDeep) {
  registerTestTypes();
  Runtime runtime;
  std::string text = "objects:\n  - name: A\n    components: [{type: Stats, weights: ";
  text += std::string(300, '[') + std::string(300, ']') + "}]\n";
  EXPECT_EQ(firstError(runtime, text), "big.yaml:3:292: lists and maps are nested more than 256 deep");
}

// A template of 60 000 objects fits; its first instance would pass 100 000.
TEST(SceneLimits, InstancesCountTowardTheObjectsAScenesMayCreate) {
  registerTestTypes();
  Runtime runtime;
  std::string text = "templates:\n  - name: Crowd\n    children:\n";
  for (int i = 0; i < 59'999; ++i) text += "      - {name: c}\n";
  const std::string upToObjects = text + "objects:\n  - {name: Alone}\n";
  EXPECT_EQ(firstError(runtime, upToObjects), "");
  EXPECT_EQ(firstError(runtime, upToObjects + "  - {instance: Crowd}\n"),
            "big.yaml:60005:16: objects[1]: the scene would create more than 100000 objects (instances of templates "
            "included)");
}

TEST(SceneLimits, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
  registerTestTypes();
  Runtime runtime;
  const TempDir dir;
  const std::filesystem::path file = dir.write("huge.yaml", "objects: []\n");
  std::filesystem::resize_file(file, (64u << 20) + 1);  // sparse: nothing is written
  try {
    loadSceneFile(runtime, file);
    ADD_FAILURE() << "loaded a file over the limit";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.what(), file.string() + ":1:1: the file is larger than 64 MiB");
  }
}

}  // namespace
}  // namespace scenefiletest
