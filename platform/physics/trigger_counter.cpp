/*
 * Keeps a running total and a current count of the colliders in a trigger; entering and leaving
 * pass through the same tag test.
 */
#include "platform/physics/trigger_counter.h"

#include "platform/core/schema.h"
#include "platform/physics/colliders.h"

namespace engine {

bool TriggerCounter::counts(const Collider& other) const { return tag.empty() || other.tag() == tag; }

void TriggerCounter::onTriggerEnter(Collider& other) {
  if (!counts(other)) return;
  // An exit leaves this total alone: two in and one out give entries 2, inside 1.
  ++entries;
  ++inside;
}

void TriggerCounter::onTriggerExit(Collider& other) {
  if (counts(other)) --inside;
}

void registerTriggerCounterTypes(TypeRegistry& registry) {
  registry.add<TriggerCounter>("TriggerCounter")
      .field("tag", &TriggerCounter::tag, "count only objects with this tag; empty: everything")
      .field("entries", &TriggerCounter::entries, "entries so far")
      .field("inside", &TriggerCounter::inside, "those inside now");
}

}  // namespace engine
