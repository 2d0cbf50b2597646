// Template files: templates kept apart from the scenes that place them.
#include <gtest/gtest.h>

#include "platform/scenefile/scene_file.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

// Keeps the errors in the order they were reported, so a test can compare the whole list with its
// expected texts in one step, count and order included.
std::vector<std::string> messages(const std::vector<SceneError>& errors) {
  std::vector<std::string> out;
  for (const SceneError& e : errors) out.push_back(e.what());
  return out;
}

// gtest builds a new fixture object for each test, so no test sees another's TempDir or Runtime.
// The types are registered first because the scenes name them by string, such as Links and Boss.
class TemplateFiles : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }
  std::string at(const std::string& name) const { return (dir.path / name).string(); }
  // Hands back the faults as a list, so a case can expect several from one scene. The tests that
  // need the loaded objects call loadSceneFile instead.
  std::vector<std::string> validate(const std::string& scene) {
    return messages(validateSceneFile(runtime, dir.path / scene));
  }
  TempDir dir;
  Runtime runtime;
};

TEST_F(TemplateFiles, AreNamedRelativeToTheirFileNestAndAreReadOnceWhenNamedTwice) {
  std::filesystem::create_directories(dir.path / "templates" / "parts");
  // Both the scene and rig.yaml name head.yaml: it is read once, so Head is declared once.
  dir.write("templates/parts/head.yaml", "templates:\n  - {name: Head, components: [{type: Health, hp: 10}]}\n");
  // rig.yaml lies in templates/, so its parts/head.yaml is the file that the scene calls
  // templates/parts/head.yaml. The two spellings must be recognised as one file, or Head would be
  // declared twice.
  dir.write("templates/rig.yaml", R"(templateFiles: [parts/head.yaml]
templates:
  - name: Rig
    components:
      - type: Links
        object: {template: Rig, path: Eyes}        # each copy's own eyes
        prefab: {template: Head}                   # another file's template
        health: {object: Boss}                     # the world of the scene that places it
    children: [{name: Eyes}]
)");
  // Two instances of one template are needed to tell references that follow the copy from
  // references that are shared between copies.
  const auto scenePath = dir.write("arena.yaml", R"(templateFiles: [templates/rig.yaml, templates/parts/head.yaml]
objects:
  - {name: Boss, components: [{type: Boss}]}
  - {instance: Rig, name: Left}
  - {instance: Rig, name: Right}
)");
  const auto scene = loadSceneFile(runtime, scenePath);
  for (const char* name : {"Left", "Right"}) {
    const Links* links = scene->findPath(name)->getComponent<Links>();
    // Left must point at Left/Eyes and Right at Right/Eyes. A reference still aimed into the
    // template, or at the first copy, would fail for at least one of the names.
    EXPECT_EQ(links->object.get(), scene->findPath(std::string(name) + "/Eyes")) << name;
    EXPECT_EQ(links->prefab.get(), scene->findTemplate("Head"));
    // The Boss object declares only a Boss component, yet the expected value is what it yields
    // when asked for a Health.
    EXPECT_EQ(links->health.get(), scene->findPath("Boss")->getComponent<Health>());
  }
}

TEST_F(TemplateFiles, DeclareAssetsOnceForTheSceneHoweverManyFilesNameThem) {
  // look.yaml is named by the scene and by rig.yaml: its assets come once.
  dir.write("look.yaml", R"(assets:
  textures: [{name: bricks, width: 64, height: 64}]
  materials: [{name: wall, texture: bricks}]      # an asset of the same file
  audioClips: [{name: shot, length: 0.4}]
)");
  dir.write("rig.yaml", R"(templateFiles: [look.yaml]
templates:
  - name: Rig
    components: [{type: Links, clip: {asset: shot}, material: {asset: floor}}]   # floor: the scene's
)");
  // Names have to resolve across files in both directions: the scene's floor uses bricks, which
  // only look.yaml declares, while the template in rig.yaml uses floor, which only the scene
  // declares.
  const auto scenePath = dir.write("arena.yaml", R"(assets:
  materials: [{name: floor, texture: bricks}]     # a template file's texture
templateFiles: [rig.yaml, look.yaml]
objects:
  - {instance: Rig}
  - {name: Wall, components: [{type: Links, material: {asset: wall}}]}
)");
  const auto scene = loadSceneFile(runtime, scenePath);
  std::vector<std::string> names;
  for (const auto& a : scene->assets()) names.push_back(a->name);
  // The scene's own floor comes first, then the three assets of look.yaml in the order it lists
  // them. That file is reached both directly and through rig.yaml, so a second reading would show
  // here as repeated names.
  EXPECT_EQ(names, (std::vector<std::string>{"floor", "bricks", "wall", "shot"}));
  const auto* bricks = static_cast<const Texture*>(scene->findAsset("bricks"));
  // Compared by address: a material holding its own copy of bricks would fail even if the copy
  // were equal.
  EXPECT_EQ(static_cast<const Material*>(scene->findAsset("floor"))->texture.get(), bricks);
  EXPECT_EQ(static_cast<const Material*>(scene->findAsset("wall"))->texture.get(), bricks);
  // The scene gives this instance no name, so it is found under the name of its template.
  const Links* rig = scene->findPath("Rig")->getComponent<Links>();
  EXPECT_EQ(rig->clip.get(), scene->findAsset("shot"));
  EXPECT_EQ(rig->material.get(), scene->findAsset("floor"));
  EXPECT_EQ(scene->findPath("Wall")->getComponent<Links>()->material.get(), scene->findAsset("wall"));
}

TEST_F(TemplateFiles, ErrorsPointIntoTheFileThatHoldsTheLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // the first is the scene
    // "{}" stands for the test folder with its trailing slash, which is known only at run time.
    std::vector<std::string> errors;                         // file names relative to the folder
  };
  // Lines and columns count from one. A bad value is reported at the value and an unknown key at
  // the key: in "  - {instance: Z, lives: 3}" the word lives starts at column 19, hence
  // s.yaml:3:19. Faults in a template file are expected before those of the scene that names it.
  // The cycle is reported at the entry that closes it, and its chain leaves out s.yaml, which is
  // not part of the loop.
  const Case cases[] = {
      {"a missing file",
       {{"s.yaml", "templateFiles:\n  - rig.yaml\n  - gone.yaml\n"}, {"rig.yaml", "templates: []\n"}},
       {"s.yaml:3:5: templateFiles[1]: no such file '{}gone.yaml'"}},
      {"a cycle",
       {{"s.yaml", "templateFiles: [a.yaml]\n"},
        {"a.yaml", "templateFiles: [b.yaml]\n"},
        {"b.yaml", "# b needs a\ntemplateFiles: [a.yaml]\n"}},
       {"b.yaml:2:17: templateFiles[0]: template files name each other in a cycle: {}a.yaml -> {}b.yaml -> "
        "{}a.yaml"}},
      {"a fault inside a template, and one in the scene after it",
       {{"s.yaml", "templateFiles: [z.yaml]\nobjects:\n  - {instance: Z, lives: 3}\n"},
        {"z.yaml", "templates:\n  - name: Z\n    components: [{type: Stats, speed: fast}]\n"}},
       {"z.yaml:3:39: template:Z/Stats/speed: expected a number, got 'fast'",
        "s.yaml:3:19: Z/lives: unknown key (a template instance has instance, name, tag, layer, active, position, "
        "rotation, scale, overrides and children)"}},
      {"a reference inside a template that goes nowhere",
       {{"s.yaml", "templateFiles: [z.yaml]\n"},
        {"z.yaml", "templates:\n  - name: Z\n    components: [{type: Links, object: {object: Nowhere}}]\n"}},
       {"z.yaml:3:49: template:Z/Links/object: no object at path 'Nowhere'"}},
      {"objects in a template file",
       {{"s.yaml", "templateFiles: [z.yaml]\n"}, {"z.yaml", "templates: []\nobjects: []\n"}},
       {"z.yaml:2:1: objects: unknown section (a template file has assets, templateFiles and templates)"}},
      {"a template declared in two files",
       {{"s.yaml", "templateFiles: [z.yaml]\ntemplates:\n  - name: Z\n"}, {"z.yaml", "\ntemplates: [{name: Z}]\n"}},
       {"s.yaml:3:11: templates[0]: a template named 'Z' is already declared in {}z.yaml on line 2"}},
      {"an asset declared in the scene and in a template file",
       {{"s.yaml", "assets:\n  audioClips: [{name: shot}]\ntemplateFiles: [z.yaml]\n"},
        {"z.yaml", "assets:\n  textures:\n    - {name: shot}\n"}},
       {"z.yaml:3:14: assets/textures/shot: an asset named 'shot' is already declared in {}s.yaml on line 2"}},
      {"an asset declared in two template files",
       {{"s.yaml", "templateFiles: [a.yaml, b.yaml]\n"},
        {"a.yaml", "# the first\nassets: {audioClips: [{name: shot}]}\n"},
        {"b.yaml", "assets: {audioClips: [{name: shot}]}\n"}},
       {"b.yaml:1:30: assets/audioClips/shot: an asset named 'shot' is already declared in {}a.yaml on line 2"}},
      {"assets in a template file that name what is not there, or break their kind's rule",
       {{"s.yaml", "templateFiles: [z.yaml]\nobjects: [{name: A, components: [{type: Links, clip: {asset: bang}}]}]\n"},
        {"z.yaml", "assets:\n  materials: [{name: wall, texture: brick}]\n  palettes: [{name: dusk}]\n"}},
       {"z.yaml:2:37: assets/materials/wall/texture: no asset named 'brick'",
        "z.yaml:3:14: assets/palettes/dusk/colors: a palette needs a colour",
        "s.yaml:2:62: A/Links/clip: no asset named 'bang'"}},
      {"a template file that is not YAML",
       {{"s.yaml", "templateFiles: [z.yaml]\n"}, {"z.yaml", "templates: [\n"}},
       {"z.yaml:2:1: not valid YAML: did not find expected node content while parsing a flow node"}},
  };
  const std::string folder = dir.path.string() + "/";
  for (const Case& c : cases) {
    for (const auto& [name, text] : c.files) dir.write(name, text);
    std::vector<std::string> expected;
    for (std::string e : c.errors) {
      // Replaces one "{}" per pass until none is left, which ends only because the folder's path
      // does not itself contain "{}".
      for (size_t p; (p = e.find("{}")) != std::string::npos;) e.replace(p, 2, folder);
      // A colon before the first slash means the text opens with a bare file name, so "s.yaml:3:5:
      // ..." gets the folder in front. A text that opened with an absolute path would be left
      // alone.
      expected.push_back(e.find(':') < e.find('/') ? folder + e : e);
    }
    EXPECT_EQ(validate(c.files.front().first), expected) << c.what;
    // The cases share one folder and reuse names such as z.yaml, so a file left behind could
    // change what a later case finds.
    for (const auto& [name, text] : c.files) std::filesystem::remove(dir.path / name);
  }
}

}  // namespace
}  // namespace scenefiletest
