/*
 * Registers the platform's types and the test components with the engine's type registry, so that
 * scene text can name them, and manages temporary folders for tests that need real files.
 * Registration ties each name used in a file to a C++ member, along with its limits and
 * operations. It has to run before a scene is loaded, and a static guard lets every test ask for
 * it.
 */
#include "scenefile_types.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/schema_impl.h"
#include "platform/register.h"

namespace engine {
template <>
const EnumInfo& enumInfo<scenefiletest::Gait>() {
  static const EnumInfo info{{{"Walk", 0}, {"Run", 1}, {"Crawl", 2}}};
  return info;
}
}  // namespace engine

namespace scenefiletest {

namespace {

void registerPlatformAndTestTypes() {
  registerPlatformTypes(types());
  types().record<Drop>("Drop").field("item", &Drop::item).field("count", &Drop::count).field("spot", &Drop::spot);
  types()
      .add<Stats>("Stats")
      .field("alive", &Stats::alive)
      .field("lives", &Stats::lives).atLeast(0)
      .field("speed", &Stats::speed)
      .field("title", &Stats::title)
      .field("offset", &Stats::offset)
      .field("spawn", &Stats::spawn)
      .field("tint", &Stats::tint).between(0, 1)
      .field("facing", &Stats::facing)
      .field("gait", &Stats::gait)
      .field("weights", &Stats::weights).between(0, 10)
      .field("route", &Stats::route)
      .field("drops", &Stats::drops);
  types()
      .add<Health>("Health")
      .field("hp", &Health::hp)
      .field("damageFactor", &Health::damageFactor)
      .op("hit", &Health::hit)
      .op("damage", &Health::damage)
      .op("say", &Health::say)
      .op("point", &Health::point);
  // Only the base is named: Boss takes its fields and operations from Health.
  types().add<Boss>("Boss").base<Health>();
  types()
      .add<Links>("Links")
      .field("object", &Links::object)
      .field("health", &Links::health)
      .field("clip", &Links::clip)
      .field("material", &Links::material)
      .field("prefab", &Links::prefab)
      .field("prefabHealth", &Links::prefabHealth)
      .field("route", &Links::route)
      .field("friends", &Links::friends)
      .field("onUse", &Links::onUse)
      .field("best", &Links::best);
  types().add<Probe>("Probe");
  types().add<Kind>("Kind").field("type", &Kind::type);
  types()
      .asset<Palette>("Palette", "palettes", "colours to pick from",
                      [](Palette& p, AssetCheck& check) {
                        // Runs on a palette's values as a whole and reports against the field
                        // colors.
                        if (p.colors.empty()) check.report("colors", "a palette needs a colour");
                      })
      .field("colors", &Palette::colors)
      .field("swatches", &Palette::swatches)
      .field("prize", &Palette::prize);
}

}  // namespace

// A function's static is initialised once, so later calls register nothing twice; the comma
// expression only supplies a value for it.
void registerTestTypes() { [[maybe_unused]] static const bool registered = (registerPlatformAndTestTypes(), true); }

TempDir::TempDir() {
  static int made = 0;
  // The process id separates test programs running at once, the counter separates folders within
  // one.
  path = std::filesystem::temp_directory_path() /
         ("isledrop_scenefile_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::filesystem::path TempDir::write(const std::string& name, std::string_view text) const {
  const std::filesystem::path file = path / name;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // its path is returned.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace scenefiletest
