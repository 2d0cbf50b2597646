/*
 * Turns button presses into scene loads and lets the runtime's answer decide whether the cover
 * appears. `Play` works out its target from the current index, the other scene buttons name
 * theirs, and `fire` leaves the scene alone.
 */
#include "menus/loadscene.h"

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"

namespace isledrop {

void loadscene::Play() {
  const int current = runtime().sceneIndex();
  // Without this check an index of -1 would become 0 and load the first scene in the list.
  if (current < 0) {
    engine::log().error("this scene is not in the build list: no scene follows it");
    return;
  }
  coverIf(runtime().loadScene(current + 1));
}

void loadscene::starts() { coverIf(runtime().loadScene("START")); }

void loadscene::startslite() { coverIf(runtime().loadScene("STARTLITE")); }

void loadscene::Replay() { runtime().loadScene("COMPLETED"); }

void loadscene::fire() {
  // When no animator is found on `sh`, the press does nothing.
  if (auto* animator = engine::componentOn<engine::Animator>(sh)) animator->play("fire");
}

void loadscene::coverIf(bool loading) {
  if (loading) engine::setActive(loadscreen, true);
}

void registerLoadsceneTypes(engine::TypeRegistry& registry) {
  registry.add<loadscene>("loadscene")
      .field("sh", &loadscene::sh, "the showpiece, with an animator: \"fire\" plays on it")
      .field("loadscreen", &loadscene::loadscreen, "the loading cover, shown while a scene loads")
      .op("Play", &loadscene::Play)
      .op("starts", &loadscene::starts)
      .op("startslite", &loadscene::startslite)
      .op("Replay", &loadscene::Replay)
      .op("fire", &loadscene::fire)
      .op("home", &loadscene::home);
}

}  // namespace isledrop
