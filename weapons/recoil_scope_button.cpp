#include "weapons/recoil_scope_button.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace isledrop {

void recoilandscopebtn::start() { angles_ = originalRotation = transform().localEulerAngles(); }

void recoilandscopebtn::addrecoil() {
  angles_ += upRecoil;
  transform().setLocalEulerAngles(angles_);
}

void recoilandscopebtn::stoprecoil() {
  angles_ = originalRotation;
  transform().setLocalEulerAngles(angles_);
}

void recoilandscopebtn::scopeon() { setActive(scopecontainer, true); }
void recoilandscopebtn::scopeoff() { setActive(scopecontainer, false); }

}  // namespace isledrop
