/*
 * Each frame turns the two mouse axes into a limited offset from the rest position and eases the
 * weapon towards it.
 */
#include "weapons/weapon_sway.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace isledrop {

namespace {
const engine::Name kMouseX("Mouse X");
const engine::Name kMouseY("Mouse Y");
}  // namespace

void WeaponSway::start() { initPos = transform().localPosition; }

void WeaponSway::update() {
  // With the defaults, a look of 2 drifts -0.2, while 5 would give -0.5 and stops at -0.3.
  // `maxAmount` must not be negative.
  const auto drift = [this](float look) { return std::clamp(-look * amount, -maxAmount, maxAmount); };
  const engine::Vec3 offset(drift(input().getAxis(kMouseX)), drift(input().getAxis(kMouseY)), 0);
  // The cap prevents overshoot: a 0.2 s frame gives 1.2, cut to 1.
  const float step = std::min(time().deltaTime() * smoothAmount, 1.0f);
  transform().localPosition = glm::mix(transform().localPosition, initPos + offset, step);
}

void registerWeaponSwayTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponSway>("WeaponSway")
      .field("amount", &WeaponSway::amount, "local units of drift per unit of look movement")
      .field("maxAmount", &WeaponSway::maxAmount, "the drift's limit on each axis, local units")
      .field("smoothAmount", &WeaponSway::smoothAmount, "a frame eases dt times this of the way, at most all of it")
      .field("initPos", &WeaponSway::initPos, "local rest position, taken before the first frame");
}

}  // namespace isledrop
