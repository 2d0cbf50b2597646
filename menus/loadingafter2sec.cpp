/*
 * Reads the difficulty once at start and afterwards only counts time, so a difficulty stored later
 * doesn't reach a match already running.
 */
#include "menus/loadingafter2sec.h"

#include "menus/difficulty.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"

namespace isledrop {

void loadingafter2sec::start() {
  const engine::ProfileStore* store = runtime().profile;
  // Without a store the label goes blank, and the helicopter stays as the scene has it.
  const std::string difficulty = store ? store->getString(kDifficultyKey) : std::string();
  if (engine::Text* t = hardoreasy.get()) t->text = difficulty;
  if (difficulty == kHard) engine::setActive(helicop, true);
}

void loadingafter2sec::update() {
  // From 2 seconds with frames of 0.5, the fourth update brings the count to 0 and lifts the
  // cover.
  jatamata -= time().deltaTime();
  if (jatamata > 0) return;
  engine::setActive(loadingscr, false);
  // Destroying the object also ends these updates, so the countdown needs no flag for being done.
  scene().destroy(object());
}

void registerLoadingafter2secTypes(engine::TypeRegistry& registry) {
  registry.add<loadingafter2sec>("loadingafter2sec")
      .field("loadingscr", &loadingafter2sec::loadingscr, "the loading cover of the match")
      .field("jatamata", &loadingafter2sec::jatamata, "seconds until the cover lifts")
      .field("hardoreasy", &loadingafter2sec::hardoreasy, "shows the difficulty as stored")
      .field("helicop", &loadingafter2sec::helicop, "the helicopter, shown on the hard difficulty");
}

}  // namespace isledrop
