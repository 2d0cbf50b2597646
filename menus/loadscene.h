#pragma once
// The scene buttons of the menu and the end screens: the next scene in build order, the two
// matches and the completed scene, each but the last behind the loading cover; and the
// showpiece's fire animation.
#include "platform/core/component.h"

namespace isledrop {

class loadscene : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> sh;          // the showpiece, with an animator: "fire" plays on it
  engine::Ref<engine::SceneObject> loadscreen;  // the loading cover, shown while a scene loads

  // The scene after this one in build order.
  void Play();
  void starts();
  void startslite();
  // The completed scene, without the cover.
  void Replay();
  void fire();
  // The home button does nothing.
  void home() {}

 private:
  // The cover shows only over a change that is really coming: a scene the build list lacks
  // would leave it up for good.
  void coverIf(bool loading);
};

void registerLoadsceneTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
