#pragma once
// A seat on the plane. The rider is written in the scene as a root of its own, at the path
// "remy" every scene gives the character, so the shared templates (bots, guns, fire buttons),
// input scripts and traces find it there; at the start of the first frame, before the plane
// moves, the seat takes the rider aboard, its pose in the file read as its place on the seat.
// It rides until the plane lets it go.
#include "platform/core/component.h"

namespace isledrop {

class Boarding : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> rider;  // put under the seat at its start; nothing happens without one

  void start() override;
};

void registerBoardingTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
