// Template files: templates kept apart from the scenes that place them.
#include <gtest/gtest.h>

#include "platform/scenefile/scene_file.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

std::vector<std::string> messages(const std::vector<SceneError>& errors) {
  std::vector<std::string> out;
  for (const SceneError& e : errors) out.push_back(e.what());
  return out;
}

class TemplateFiles : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }
  std::string at(const std::string& name) const { return (dir.path / name).string(); }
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
  const auto scenePath = dir.write("arena.yaml", R"(templateFiles: [templates/rig.yaml, templates/parts/head.yaml]
objects:
  - {name: Boss, components: [{type: Boss}]}
  - {instance: Rig, name: Left}
  - {instance: Rig, name: Right}
)");
  const auto scene = loadSceneFile(runtime, scenePath);
  for (const char* name : {"Left", "Right"}) {
    const Links* links = scene->findPath(name)->getComponent<Links>();
    EXPECT_EQ(links->object.get(), scene->findPath(std::string(name) + "/Eyes")) << name;
    EXPECT_EQ(links->prefab.get(), scene->findTemplate("Head"));
    EXPECT_EQ(links->health.get(), scene->findPath("Boss")->getComponent<Health>());
  }
}

TEST_F(TemplateFiles, ErrorsPointIntoTheFileThatHoldsTheLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // the first is the scene
    std::vector<std::string> errors;                         // file names relative to the folder
  };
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
       {"z.yaml:2:1: objects: unknown section (a template file has templateFiles and templates)"}},
      {"a template declared in two files",
       {{"s.yaml", "templateFiles: [z.yaml]\ntemplates:\n  - name: Z\n"}, {"z.yaml", "\ntemplates: [{name: Z}]\n"}},
       {"s.yaml:3:11: templates[0]: a template named 'Z' is already declared in {}z.yaml on line 2"}},
      {"a template file that is not YAML",
       {{"s.yaml", "templateFiles: [z.yaml]\n"}, {"z.yaml", "templates: [\n"}},
       {"z.yaml:2:1: not valid YAML: did not find expected node content while parsing a flow node"}},
  };
  const std::string folder = dir.path.string() + "/";
  for (const Case& c : cases) {
    for (const auto& [name, text] : c.files) dir.write(name, text);
    std::vector<std::string> expected;
    for (std::string e : c.errors) {
      for (size_t p; (p = e.find("{}")) != std::string::npos;) e.replace(p, 2, folder);
      expected.push_back(e.find(':') < e.find('/') ? folder + e : e);
    }
    EXPECT_EQ(validate(c.files.front().first), expected) << c.what;
    for (const auto& [name, text] : c.files) std::filesystem::remove(dir.path / name);
  }
}

}  // namespace
}  // namespace scenefiletest
