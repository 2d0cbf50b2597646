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
  engine::Ref<engine::Text> alive;
  engine::Ref<engine::Text> killed;
  float alived = 0;  // lowered by each counted enemy death
  float kills = 0;   // raised by each counted enemy death
  engine::Ref<engine::SceneObject> winscreen;
  engine::Ref<engine::SceneObject> remy;
  bool is28 = false;  // the win has been shown

  void update() override;
};

void registerLastandfirstscreenTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
