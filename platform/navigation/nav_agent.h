#pragma once
// A navigation-mesh agent. It holds the settings and the destination its movers give it;
// the crowd that moves agents along their paths comes with the navigation mesh.
#include "platform/core/component.h"

namespace engine {

class NavAgent : public Component {
 public:
  float speed = 3.5f;          // metres per second
  float angularSpeed = 120;    // degrees per second
  float stoppingDistance = 0;  // metres short of the destination where it stops
  Vec3 destination{0, 0, 0};
};

}  // namespace engine
