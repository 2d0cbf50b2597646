/*
 * Gathers the sky drop's registrations into one call, so that a new component type of this folder
 * needs its line here.
 */
#include "skydrop/register.h"

#include "skydrop/forward_controls.h"
#include "skydrop/gunpick.h"
#include "skydrop/parachute.h"
#include "skydrop/plane.h"
#include "skydrop/touchdown.h"

namespace isledrop {

void registerSkydropTypes(engine::TypeRegistry& registry) {
  registerPlaneTypes(registry);
  registerGunpickTypes(registry);
  registerForwardControlTypes(registry);
  registerParachuteTypes(registry);
  registerTouchdownTypes(registry);
}

}  // namespace isledrop
