#pragma once
// Removes its object a while after it starts: the self-removal of spent effects.
#include "platform/core/component.h"

namespace engine {

class TimedRemoval : public Component {
 public:
  float lifetime = 1;  // seconds from start to removal

  void start() override;
};

void registerTimedRemovalTypes(TypeRegistry& registry);

}  // namespace engine
