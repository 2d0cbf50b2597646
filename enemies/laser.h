#pragma once
// A beam drawn from its object forward to the first thing it meets. Past everything it ends
// at the forward direction × 5000 taken as a world position: 5000 units from the world's
// origin, not from the object, so off the origin an endless beam bends slightly.
#include "platform/core/component.h"

namespace engine {
class LineRenderer;
}

namespace isledrop {

class laser : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> lr;  // its own, taken before the first frame: a line of two points

  void start() override;
  void update() override;
};

void registerLaserTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
