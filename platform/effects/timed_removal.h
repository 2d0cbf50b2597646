#pragma once
// Removes its object a while after it starts (the first frame in which it is switched on and
// its object active): the self-removal of spent effects, such as an airdrop's smoke and flare.
#include "platform/core/component.h"

namespace engine {

class TimedRemoval : public Component {
 public:
  float lifetime = 5;  // seconds from start to removal; scenes set their own where it differs

  void start() override;
};

void registerTimedRemovalTypes(TypeRegistry& registry);

}  // namespace engine
