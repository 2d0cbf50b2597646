/*
 * Applies one tag test to both enter and exit, so `inside` goes down only for what could have
 * raised it.
 */
#include "app/playground/trigger_counter.h"

#include "platform/physics/colliders.h"

namespace app {

bool TriggerCounter::counts(const engine::Collider& other) const { return tag.empty() || other.tag() == tag; }

void TriggerCounter::onTriggerEnter(engine::Collider& other) {
  if (!counts(other)) return;
  ++entries;
  ++inside;
}

void TriggerCounter::onTriggerExit(engine::Collider& other) {
  if (counts(other)) --inside;
}

}  // namespace app
