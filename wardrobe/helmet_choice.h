#pragma once
// A helmet choice kept as a text under the profile key "name": savtes stores it from two
// buttons, and sa shows the matching helmet when it starts. The same key holds the diamond
// balance as an integer, and a write of either replaces the other, so the choice lasts only
// until the shop next writes its balance.
#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class savtes : public engine::Component {
 public:
  void sav();   // stores "bluehelme"
  void savn();  // stores "bluehelm"
};

class sa : public engine::Component {
 public:
  engine::Ref<engine::Text> jg;            // receives the stored choice before the first frame
  engine::Ref<engine::SceneObject> helme;  // shown while jg reads "bluehelme"
  engine::Ref<engine::SceneObject> helm;   // shown while jg reads "bluehelm"

  void start() override;
  void update() override;
};

void registerHelmetChoiceTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
