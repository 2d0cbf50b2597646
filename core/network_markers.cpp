/*
 * Registers two empty marker components by name, without fields or operations.
 */
#include "core/network_markers.h"

namespace isledrop {

void registerNetworkMarkerTypes(engine::TypeRegistry& registry) {
  registry.add<NetworkEnemy>("NetworkEnemy");
  registry.add<NetworkPlayer>("NetworkPlayer");
}

}  // namespace isledrop
