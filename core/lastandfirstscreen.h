#pragma once
// The match counters on "remy": survivors left and enemies killed, and the win screen
// shown once at 28 kills.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class lastandfirstscreen : public engine::Component {
 public:
  engine::Ref<engine::Text> alive;             // shows "Alive:<alived>"
  engine::Ref<engine::Text> killed;            // shows "Killed:<kills>"
  float alived = 0;                            // survivors left; lowered by each counted enemy death
  float kills = 0;                             // enemies killed; raised by each counted enemy death
  engine::Ref<engine::SceneObject> winscreen;  // shown at the 28th kill
  engine::Ref<engine::SceneObject> remy;       // "remy", found every frame: its board sounds the win
  bool is28 = false;                           // the win has been shown

  void update() override;
};

void registerLastandfirstscreenTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
