#pragma once
// The walking half of a bot. For now it holds what the health tick writes: whether its own
// gravity step runs (a helicopter starts falling at its death).
#include "platform/core/component.h"

namespace isledrop {

class enemy : public engine::Component {
 public:
  bool gravity = true;
};

}  // namespace isledrop
