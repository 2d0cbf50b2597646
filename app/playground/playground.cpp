/*
 * Exposes the playground's components to the type registry by name, and folds their counters into
 * summary rows after a run. The summary reads the scene as it stands and changes nothing in it.
 * Each group of rows appears only when the scene holds something to count.
 */
#include "app/playground/playground.h"

#include <cmath>

#include "app/playground/box_dropper.h"
#include "app/playground/trigger_counter.h"
#include "app/playground/walker.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"

namespace app {
namespace {

// Slower than this counts as at rest, asleep or not.
constexpr float kRestingSpeed = 0.05f;

// Keeps three decimals: 1.23456 becomes 1235 / 1000, which is 1.235.
double rounded(double v) { return std::round(v * 1000) / 1000; }

}  // namespace

void registerPlaygroundTypes(engine::TypeRegistry& registry) {
  registry.add<Walker>("Walker")
      .field("joystick", &Walker::joystick)
      .field("speed", &Walker::speed)
      .field("jumpSpeed", &Walker::jumpSpeed)
      .field("distance", &Walker::distance)
      .field("jumps", &Walker::jumps)
      .field("grounded", &Walker::grounded)
      .op("Jump", &Walker::jump);
  registry.add<TriggerCounter>("TriggerCounter")
      .field("tag", &TriggerCounter::tag)
      .field("entries", &TriggerCounter::entries)
      .field("inside", &TriggerCounter::inside);
  registry.add<BoxDropper>("BoxDropper")
      .field("box", &BoxDropper::box)
      .field("count", &BoxDropper::count)
      .field("interval", &BoxDropper::interval)
      .field("area", &BoxDropper::area)
      .field("dropped", &BoxDropper::dropped)
      .field("lastDrop", &BoxDropper::lastDrop);
}

void summarizePlayground(const engine::Scene& scene, Summary& summary) {
  // Several walkers share one pair of rows; the distances are summed first and rounded once, so
  // rounding errors don't add up.
  if (const auto walkers = allOf<Walker>(scene); !walkers.empty()) {
    double distance = 0;
    int jumps = 0;
    for (const Walker* w : walkers) {
      distance += w->distance;
      jumps += w->jumps;
    }
    summary.add("distance_walked", rounded(distance), "m");
    summary.add("jumps", jumps);
  }
  if (const auto counters = allOf<TriggerCounter>(scene); !counters.empty()) {
    int entries = 0;
    for (const TriggerCounter* c : counters) entries += c->entries;
    summary.add("trigger_entries", entries);
  }
  int bodies = 0, resting = 0;
  for (const engine::Rigidbody* b : allOf<engine::Rigidbody>(scene)) {
    // A kinematic body isn't moved by forces, so counting it would inflate both figures.
    if (b->isKinematic) continue;
    ++bodies;
    // The speed test catches a body that has settled but has not been put to sleep yet; at 0.03 it
    // counts as resting.
    if (b->isSleeping() || glm::length(b->velocity()) < kRestingSpeed) ++resting;
  }
  if (bodies > 0) {
    summary.add("rigid_bodies", bodies);
    summary.add("bodies_resting", resting);
  }
}

}  // namespace app
