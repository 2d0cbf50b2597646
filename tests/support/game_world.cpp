/*
 * Sets up and drives the small world that the game's tests run in. The constructor registers the
 * component types and then gives the runtime an empty scene; the helpers add objects, clips and a
 * sound board to whichever scene the runtime holds at the time. Tests advance it frame by frame
 * and read back what was played from the scene's audio system.
 */
#include "tests/support/game_world.h"

#include <algorithm>

#include "core/soundfilesmanage.h"
#include "game/register.h"
#include "platform/audio/audio_source.h"
#include "platform/register.h"

namespace gametest {

using namespace engine;

void registerGameTypes() {
  // The initialiser of a local static runs once, so later worlds skip the registration.
  static const bool registered = [] {
    registerPlatformTypes(types());
    isledrop::registerGameTypes(types());
    return true;
  }();
  (void)registered;
}

GameWorld::GameWorld() {
  registerGameTypes();
  runtime.setScene(std::make_unique<Scene>(runtime, "test"));
}

SceneObject& GameWorld::objectAt(std::string_view path) {
  SceneObject* at = nullptr;
  size_t begin = 0;
  // The last part has no slash after it, so the path's size stands in for one: "UI/Map" gives
  // "UI", then "Map", and begin becomes 7, past the size of 6.
  while (begin <= path.size()) {
    const size_t slash = std::min(path.find('/', begin), path.size());
    const std::string_view part = path.substr(begin, slash - begin);
    SceneObject* next = at ? at->findChild(part) : scene().findPath(part);
    at = next ? next : &object(std::string(part), at);
    begin = slash + 1;
  }
  return *at;
}

AudioClip& GameWorld::clip(std::string name, float length) {
  AudioClip& c = scene().addAsset<AudioClip>(std::move(name));
  c.length = length;
  return c;
}

isledrop::soundfilesmanage& GameWorld::remyBoard() {
  SceneObject& remy = object("remy");
  auto& board = remy.addComponent<isledrop::soundfilesmanage>();
  for (const FieldInfo& f : board.type().fields)
    if (f.type.kind == FieldKind::AssetRef) f.type.refSet(f.address(board), clip(f.name).handleId());
  auto& source = object("voice", &remy).addComponent<AudioSource>();
  source.playOnAwake = false;
  board.soundmangerr = &source;
  return board;
}

int GameWorld::rootsNamed(std::string_view name) {
  int n = 0;
  for (size_t i = 0; i < scene().rootCount(); ++i) n += scene().root(i).name == name;
  return n;
}

std::vector<std::string> GameWorld::playedClips() {
  std::vector<std::string> names;
  for (const AudioPlay& p : plays()) names.push_back(p.clipName);
  return names;
}

void GameWorld::run(double seconds, float dt) {
  // The small slack keeps rounding in the summed frame times from adding an extra frame: 1 s at
  // 0.1 is ten frames, not eleven.
  const double end = runtime.time().timeExact() + seconds - 1e-6;
  while (runtime.time().timeExact() < end) runtime.frame(dt);
}

}  // namespace gametest
