#pragma once
// The scene a vehicle test plays, with the engine's types registered once for the program.
#include <memory>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/register.h"

namespace vehicletest {

inline engine::Scene& playing(engine::Runtime& runtime, const char* name) {
  [[maybe_unused]] static const bool registered = (engine::registerPlatformTypes(engine::types()), true);
  runtime.setScene(std::make_unique<engine::Scene>(runtime, name));
  return *runtime.scene();
}

}  // namespace vehicletest
