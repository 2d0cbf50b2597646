/*
 * Both operations write one runtime flag and keep nothing in the component, so the last call wins,
 * whichever switch made it.
 */
#include "platform/network/network_switch.h"

#include "platform/core/runtime.h"

namespace engine {

void NetworkSwitch::goOffline() { runtime().networkReachable = false; }

void NetworkSwitch::goOnline() { runtime().networkReachable = true; }

void registerNetworkSwitchTypes(TypeRegistry& registry) {
  registry.add<NetworkSwitch>("NetworkSwitch")
      .op("goOffline", &NetworkSwitch::goOffline)
      .op("goOnline", &NetworkSwitch::goOnline);
}

}  // namespace engine
