#include "core/keepscore.h"

#include <string>

#include "platform/ui/immediate.h"

namespace isledrop {

void Keepscore::onGui() {
  // Fixed screen pixels from the top left, whatever the screen size.
  scene().system<engine::ImmediateGui>().box({700, 15, 150, 50}, std::to_string(Score));
}

void registerKeepscoreTypes(engine::TypeRegistry& registry) { registry.add<Keepscore>("Keepscore"); }

}  // namespace isledrop
