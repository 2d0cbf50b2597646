#pragma once
// A car the player can drive. For now it holds what the bumper asks of it: whether the car
// is being driven, so that it hurts the enemies it runs into.
#include "platform/core/component.h"

namespace isledrop {

class carente : public engine::Component {
 public:
  bool sgdamage = false;  // driven: the bumper hurts enemies
};

void registerCarenteTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
