#include "platform/effects/timed_removal.h"

#include "platform/core/scene.h"

namespace engine {

void TimedRemoval::start() { scene().destroy(object(), lifetime); }

}  // namespace engine
