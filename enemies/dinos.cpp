/*
 * Drives two creatures by countdowns that lose the frame time each update. The flying one runs its
 * route and its fire independently: flyRoute moves it and reports which point comes next, while
 * the fire timer restarts itself. The standing one does not restart its own timer; after a roar it
 * stays spent until stopflamee re-arms it.
 */
#include "enemies/dinos.h"

#include <array>

#include "enemies/route_flight.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace isledrop {

using engine::setActive;

namespace {
constexpr float kFireCycle = 20;  // the countdown's start
constexpr float kFireOn = 5;      // the fire shows from here down
constexpr float kFireEnd = 1;     // and the cycle starts over here: 15 s off, 4 s on
constexpr float kRoarCycle = 10;
constexpr float kRoarAt = 5;
}  // namespace

void dinos::update() {
  fly();
  breatheFire();
}

void dinos::fly() {
  cc = getComponent<engine::CharacterController>();
  const std::array<const engine::SceneObject*, 2> route{firsttri.get(), secondtr.get()};
  // Leg 0 is firsttri and leg 1 is secondtr, matching the order in route. The returned leg is
  // stored back as the flag, so the next frame continues from it.
  const int leg = flyRoute(transform(), cc.get(), route, shouldgotofirst ? 0 : 1, flyspeed, time().deltaTime());
  shouldgotofirst = leg == 0;
}

void dinos::breatheFire() {
  firirrngtime -= time().deltaTime();
  if (firirrngtime <= kFireOn) setActive(firemouth, true);
  // At exactly 5 both tests hold and this later one wins, leaving the fire off for that frame.
  if (firirrngtime >= kFireOn) setActive(firemouth, false);
  // The restart comes after the switches, so the fire stays visible until the next frame sees a
  // countdown near 20. Any overshoot is dropped: 0.98 becomes 20, not 19.98.
  if (firirrngtime <= kFireEnd) firirrngtime = kFireCycle;
}

// Without a roar animation that calls stopflamee the creature roars once and keeps its flame.
void dinoside::update() {
  timee -= time().deltaTime();
  // The countdown starts at 10, so the first roar comes after five seconds. It then keeps falling
  // below 5, and onceroar is what stops a new roar on every frame.
  if (timee > kRoarAt || !onceroar) return;
  if (auto* animator = getComponent<engine::Animator>()) animator->play("roardino");
  setActive(flame, true);
  onceroar = false;
}

void dinoside::stopflame() { setActive(flame, false); }

// Re-arms the roar but leaves the flame alone; hiding that is stopflame's job. The next roar
// follows five seconds after this call, when 10 has run down to 5.
void dinoside::stopflamee() {
  timee = kRoarCycle;
  onceroar = true;
}

void registerDinoTypes(engine::TypeRegistry& registry) {
  registry.add<dinos>("dinos")
      .field("firsttri", &dinos::firsttri, "the first turning point")
      .field("secondtr", &dinos::secondtr, "the second turning point")
      .field("cc", &dinos::cc, "its own, taken every frame: what flies")
      .field("flyspeed", &dinos::flyspeed, "units per second, on top of one unit per frame")
      .field("shouldgotofirst", &dinos::shouldgotofirst, "heading to firsttri, else to secondtr")
      .field("firirrngtime", &dinos::firirrngtime, "fire cycle countdown, s: on from 5 down to 1, then back to 20")
      .field("firemouth", &dinos::firemouth, "the fire effect, shown while the fire is on");
  registry.add<dinoside>("dinoside")
      .field("timee", &dinoside::timee, "roar countdown, s: the roar comes at 5")
      .field("flame", &dinoside::flame, "the fire effect, shown from the roar until stopflame")
      .field("onceroar", &dinoside::onceroar, "the next roar is armed")
      .op("stopflame", &dinoside::stopflame)
      .op("stopflamee", &dinoside::stopflamee);
}

}  // namespace isledrop
