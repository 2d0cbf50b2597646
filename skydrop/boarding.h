#pragma once
// A seat on the plane. The rider is written in the scene as a root of its own, at the path
// "remy" every scene gives the character, so the shared templates (bots, guns, fire buttons)
// find it there; when the seat wakes at the end of loading it takes the rider aboard, its pose
// in the file then read as its place on the seat. It rides until the plane lets it go.
#include "platform/core/component.h"

namespace isledrop {

class Boarding : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rider;  // put under the seat when it wakes; nothing happens without one

  void awake() override;
};

void registerBoardingTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
