#include "menus/loadingafter2sec.h"

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "wardrobe/profile.h"

namespace isledrop {

void loadingafter2sec::start() {
  const std::string difficulty = profile::read(*this, profile::kDifficulty);
  if (engine::Text* t = hardoreasy.get()) t->text = difficulty;
  if (difficulty == profile::kHard) engine::setActive(helicop, true);
}

void loadingafter2sec::update() {
  jatamata -= time().deltaTime();
  if (jatamata > 0) return;
  engine::setActive(loadingscr, false);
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
