/*
 * Builds a small playing scene in code and gives each test its own scratch folder. Constructing a
 * Fixture runs buildScene, which registers the component types, fills a scene and hands it to the
 * fixture's runtime. The file helpers need no scene and can be used alone.
 */
#include "fixture.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/register.h"
#include "platform/core/runtime.h"
#include "platform/ui/widgets.h"

namespace apptest {

void registerTestTypes() {
  // A function-local static runs its initializer once per process, so building many fixtures
  // registers each type a single time.
  [[maybe_unused]] static const bool registered = [] {
    app::registerTypes();
    engine::types()
        .add<Tally>("Tally")
        .field("total", &Tally::total)
        .field("label", &Tally::label)
        .field("pointed", &Tally::pointed)
        .op("add", &Tally::add)
        .op("rename", &Tally::rename)
        .op("point", &Tally::point)
        .op("ping", &Tally::ping);
    engine::types().add<Door>("Door").field("to", &Door::to).op("open", &Door::open);
    return true;
  }();
}

namespace {

engine::Scene& buildScene(engine::Runtime& runtime) {
  registerTestTypes();
  auto scene = std::make_unique<engine::Scene>(runtime, "fixture");
  engine::SceneObject& ui = scene->createObject("UI");
  scene->createObject("Jump", &scene->createObject("Buttons", &ui)).addComponent<engine::Button>();
  scene->createObject("Joystick", &ui).addComponent<engine::Joystick>();
  scene->createObject("Player").addComponent<Tally>();
  // The reference is taken before the move, which leaves `scene` null; the object itself stays at
  // the same address.
  engine::Scene& ref = *scene;
  runtime.setScene(std::move(scene));
  return ref;
}

}  // namespace

// `runtime` is declared before `scene` in Fixture, so it is already constructed when buildScene
// uses it.
Fixture::Fixture() : scene(buildScene(runtime)) {}

std::filesystem::path scenesDir() { return std::filesystem::path(ISLEDROP_SOURCE_DIR) / "scenes"; }

std::filesystem::path scratchFile(const std::string& name, std::string_view text) {
  // Null outside a running test, so call this only from a test body or fixture.
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / "isledrop_app" / test->test_suite_name() / test->name();
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / name;
  std::ofstream(file) << text;
  return file;
}

}  // namespace apptest
