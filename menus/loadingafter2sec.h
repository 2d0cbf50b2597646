#pragma once
// The match's loading cover: it shows the stored difficulty, switches the helicopter on for
// "hard", and lifts after `jatamata` seconds, taking its own object with it.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class loadingafter2sec : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> loadingscr;  // the loading cover of the match
  float jatamata = 2;                           // seconds until the cover lifts
  engine::Ref<engine::Text> hardoreasy;         // shows the difficulty as stored
  engine::Ref<engine::SceneObject> helicop;     // the helicopter, shown on the hard difficulty

  void start() override;
  void update() override;
};

void registerLoadingafter2secTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
