#pragma once
// Plain markers a scene object may carry; they hold nothing and do nothing.
#include "platform/core/component.h"

namespace isledrop {

class NetworkEnemy : public engine::Component {};
class NetworkPlayer : public engine::Component {};

void registerNetworkMarkerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
