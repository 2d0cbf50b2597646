#pragma once
// Stands in for the device's network in headless runs: its operations switch what the runtime
// reports as network reachability, so an input script can take the game offline and back.
#include "platform/core/component.h"

namespace engine {

class NetworkSwitch : public Component {
 public:
  void goOffline();
  void goOnline();
};

void registerNetworkSwitchTypes(TypeRegistry& registry);

}  // namespace engine
