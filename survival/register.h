#pragma once
// The survival mode's component types.
#include "platform/core/schema.h"

namespace isledrop {

void registerSurvivalTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
