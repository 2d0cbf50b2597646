/*
 * On start, asks the scene to destroy the owning object after `lifetime` seconds; no countdown is
 * kept here.
 */
#include "platform/effects/timed_removal.h"

#include "platform/core/scene.h"

namespace engine {

void TimedRemoval::start() { scene().destroy(object(), lifetime); }

void registerTimedRemovalTypes(TypeRegistry& registry) {
  registry.add<TimedRemoval>("TimedRemoval")
      .field("lifetime", &TimedRemoval::lifetime, "seconds from start to removal").atLeast(0);
}

}  // namespace engine
