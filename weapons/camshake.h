#pragma once
// The kick of a shot on the view: each shake puts the two camera holders at a random spot
// within `piwer` of their rest positions. Nothing eases them back; the next shake starts from
// the rest positions again, so the jitter never adds up.
#include "platform/core/component.h"

namespace isledrop {

class camshake : public engine::Component {
 public:
  float piwer = 0;                            // the jitter's radius, local units
  engine::Ref<engine::SceneObject> cameral;   // the first holder shaken
  engine::Ref<engine::SceneObject> camerald;  // the second holder shaken
  engine::Vec3 startPosition{0, 0, 0};        // cameral's local rest position, taken before the first frame
  engine::Vec3 sp2{0, 0, 0};                  // camerald's local rest position, taken before the first frame

  // One jitter; the fire button calls it at each shot.
  void shake();

  void start() override;

 private:
  void jitter(const engine::Ref<engine::SceneObject>& holder, engine::Vec3 rest);
};

void registerCamshakeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
