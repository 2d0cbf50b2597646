/*
 * Tilts its own transform by a running Euler angle, puts it back, and switches the scope object on
 * and off; `start` has to run before the first recoil, because it captures the rest pose that
 * `stoprecoil` returns to.
 */
#include "weapons/recoil_scope_button.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace isledrop {

void recoilandscopebtn::start() { angles_ = originalRotation = transform().localEulerAngles(); }

void recoilandscopebtn::addrecoil() {
  // Recoils add up without a limit until `stoprecoil`: from a rest of 0, three calls with -2 on x
  // leave -6.
  angles_ += upRecoil;
  transform().setLocalEulerAngles(angles_);
}

void recoilandscopebtn::stoprecoil() {
  // The sum is reset along with the transform, or the next recoil would carry on from the old
  // tilt.
  angles_ = originalRotation;
  transform().setLocalEulerAngles(angles_);
}

void recoilandscopebtn::scopeon() { setActive(scopecontainer, true); }
void recoilandscopebtn::scopeoff() { setActive(scopecontainer, false); }

void registerRecoilScopeButtonTypes(engine::TypeRegistry& registry) {
  registry.add<recoilandscopebtn>("recoilandscopebtn")
      .field("scopecontainer", &recoilandscopebtn::scopecontainer, "the scope overlay")
      .field("upRecoil", &recoilandscopebtn::upRecoil, "Euler degrees added per recoil")
      .field("originalRotation", &recoilandscopebtn::originalRotation, "local Euler degrees before the first frame")
      .op("addrecoil", &recoilandscopebtn::addrecoil)
      .op("stoprecoil", &recoilandscopebtn::stoprecoil)
      .op("scopeon", &recoilandscopebtn::scopeon)
      .op("scopeoff", &recoilandscopebtn::scopeoff);
}

}  // namespace isledrop
