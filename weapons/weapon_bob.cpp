#include "weapons/weapon_bob.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/vehicles/first_person_controller.h"

namespace isledrop {

namespace {
const engine::Name kHorizontal("Horizontal");
const engine::Name kVertical("Vertical");
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kRunPace = 1.2f;   // the phase runs this much faster while running
constexpr float kRunWidth = 1.5f;  // and the swing is this much wider
}  // namespace

void WeaponBob::start() {
  xInit = xOffset = transform().localPosition.x;
  yInit = yOffset = transform().localPosition.y;
}

// In the air the weapon stays where it is and the phase waits.
void WeaponBob::update() {
  const engine::FirstPersonController* c = controller.get();
  if (!c || !c->isGrounded()) return;
  const float h = input().getAxis(kHorizontal);
  const float v = input().getAxis(kVertical);
  engine::Vec2 offset(0, 0);
  if (h == 0 && v == 0) {
    timer = 0;
  } else {
    offset = swing(c->isRunning() && !c->isAiming);
    if (timer > kTwoPi) timer -= kTwoPi;
  }
  const float moving = std::clamp(std::abs(h) + std::abs(v), 0.0f, 1.0f);
  engine::Vec3& at = transform().localPosition;
  const engine::Vec3 target(xOffset + offset.x * bobbingAmount * moving, yOffset + offset.y * bobbingAmount * moving,
                            at.z);
  at = glm::mix(at, target, std::clamp(time().deltaTime(), 0.0f, 1.0f));
}

engine::Vec2 WeaponBob::swing(bool running) {
  const float s = std::sin(timer);
  if (running) {
    timer += bobbingSpeed * kRunPace;
    return {0.5f * s * kRunWidth, -kRunWidth * s};
  }
  timer += bobbingSpeed;
  return {0.5f * s, -s};
}

void registerWeaponBobTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponBob>("WeaponBob")
      .field("timer", &WeaponBob::timer, "phase of the swing, radians, kept within 0..2π")
      .field("bobbingSpeed", &WeaponBob::bobbingSpeed, "phase step per frame while walking; 1.2 times it while running")
      .field("bobbingAmount", &WeaponBob::bobbingAmount, "size of the swing, in local units")
      .field("xInit", &WeaponBob::xInit, "local x of the rest position, taken before the first frame")
      .field("yInit", &WeaponBob::yInit, "local y of the rest position, taken before the first frame")
      .field("xOffset", &WeaponBob::xOffset, "local x of the swing's centre; the aiming position's while aiming")
      .field("yOffset", &WeaponBob::yOffset, "local y of the swing's centre; the aiming position's while aiming")
      .field("controller", &WeaponBob::controller, "grounded, running and aiming; without it no bob")
      .op("Reset", &WeaponBob::Reset);
}

}  // namespace isledrop
