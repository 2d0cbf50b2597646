/*
 * Picks one sight model and one camera view from two sets of flags: which weapon is held and whose
 * scope has been picked up. Other code writes the flags and `update` reads them every frame, first
 * for the models and then for the camera. A single table ties each weapon's flags, models and
 * camera method together, so both passes handle the weapons by the same rule. Apart from that,
 * `scopemechanic` and `hoo` act only when called: one adds shot effects, the other changes the
 * holder's stance.
 */
#include "weapons/scopes.h"

#include "camera/third_person_camera.h"
#include "platform/core/object.h"
#include "platform/effects/particle_system.h"
#include "player/stances.h"
#include "weapons/shot_effects.h"

namespace isledrop {

namespace {

using S = scopesandironsigh;

// One row per battle weapon, in the order the frame visits them: a later held weapon
// overrides an earlier one.
struct Sight {
  // Pointers to members, not values: the table is shared by all instances, and each one reads its
  // own flags and models through `this->*`.
  bool S::*held;
  bool S::*scopePickedUp;
  engine::Ref<engine::SceneObject> S::*scope;
  engine::Ref<engine::SceneObject> S::*ironSight;
  void (ThirdPersonCamera::*scopeView)();
};

// A new weapon needs a row here and its flag cleared in the other selection methods; a flag left
// set would compete with the newly held weapon.
const Sight kSights[] = {
    {&S::isak, &S::haspickedupakscope, &S::aks, &S::aksd, &ThirdPersonCamera::cam},
    {&S::issg, &S::haspickedupsgscope, &S::sgs, &S::sgsd, &ThirdPersonCamera::cam3},
    {&S::issn, &S::haspickedupsnscope, &S::sns, &S::snsd, &ThirdPersonCamera::cam4},
    {&S::ismfour, &S::haspickedupm4ascope, &S::m4s, &S::m4sd, &ThirdPersonCamera::camcl},
    {&S::ism4ca, &S::haspickedupm4cscope, &S::m4cs, &S::m4csd, &ThirdPersonCamera::cam2},
};

}  // namespace

// None of these five sets its own flag, so the caller has to. With the sniper rifle held, setting
// `isak` and then calling `ak` leaves only the AK; calling `ak` alone would leave no weapon held.
void scopesandironsigh::ak() { ismfour = ism4ca = issg = issn = false; }
void scopesandironsigh::sn() { isak = ismfour = ism4ca = issg = false; }
void scopesandironsigh::sg() { ism4ca = isak = ismfour = issn = false; }
void scopesandironsigh::m4a() { ism4ca = issg = issn = isak = false; }
void scopesandironsigh::m4c() { isak = ismfour = issg = issn = false; }

void scopesandironsigh::scopemechanic() {
  // While this is off the call spawns nothing and draws no random numbers.
  if (!hokene) return;
  ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random());
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
}

// The holder takes the firing stance.
void scopesandironsigh::hoo() {
  if (engine::SceneObject* holder = hobe.get())
    if (auto* stances = holder->getComponent<overr>()) stances->set(stance::firing);
}

// Both passes only read the flags, so a changed flag needs no refresh call: the next update
// applies it.
void scopesandironsigh::update() {
  showSights();
  aimCamera();
}

// The held weapon shows its scope when picked up, else its iron sight; all other models hide.
void scopesandironsigh::showSights() {
  // With no flag set the loop touches nothing and the models stay as they were. With both `isak`
  // and `issn` set, the AK's pass comes first and the sniper rifle's pass then hides its model
  // again.
  for (const Sight& held : kSights) {
    if (!(this->*held.held)) continue;
    const bool scoped = this->*held.scopePickedUp;
    for (const Sight& row : kSights) {
      // At most one of the ten models is switched on per pass. With `issn` set and its scope not
      // picked up, `snsd` is shown while `sns` and the other four rows get false twice.
      setActive(this->*row.scope, &row == &held && scoped);
      setActive(this->*row.ironSight, &row == &held && !scoped);
    }
  }
}

// Repeated every frame while the scope view is on, so a scope picked up mid-view takes over.
void scopesandironsigh::aimCamera() {
  // No camera method is called once this is off, so clearing the flag does not by itself change
  // the view.
  if (!scopeison) return;
  auto* camera = engine::componentOn<ThirdPersonCamera>(maincam);
  if (!camera) return;
  // No early exit: if two flags are set, both camera calls are made and the later row's comes
  // last, matching the model that `showSights` leaves visible.
  for (const Sight& held : kSights) {
    if (!(this->*held.held)) continue;
    if (this->*held.scopePickedUp)
      (camera->*held.scopeView)();
    else
      camera->camnor();
  }
}

void registerScopeTypes(engine::TypeRegistry& registry) {
  registry.add<S>("scopesandironsigh")
      .field("isak", &S::isak, "the AK is held")
      .field("ismfour", &S::ismfour, "the M4A1 is held")
      .field("ism4ca", &S::ism4ca, "the M4 carbine is held")
      .field("issg", &S::issg, "the shotgun is held")
      .field("issn", &S::issn, "the sniper rifle is held")
      .field("aks", &S::aks, "the AK's scope model")
      .field("m4s", &S::m4s, "the M4A1's scope model")
      .field("m4cs", &S::m4cs, "the M4 carbine's scope model")
      .field("sgs", &S::sgs, "the shotgun's scope model")
      .field("sns", &S::sns, "the sniper rifle's scope model")
      .field("aksd", &S::aksd, "the AK's iron-sight model")
      .field("m4sd", &S::m4sd, "the M4A1's iron-sight model")
      .field("m4csd", &S::m4csd, "the M4 carbine's iron-sight model")
      .field("sgsd", &S::sgsd, "the shotgun's iron-sight model")
      .field("snsd", &S::snsd, "the sniper rifle's iron-sight model")
      .field("haspickedupakscope", &S::haspickedupakscope, "the AK's scope has been picked up")
      .field("haspickedupm4ascope", &S::haspickedupm4ascope, "the M4A1's scope has been picked up")
      .field("haspickedupm4cscope", &S::haspickedupm4cscope, "the M4 carbine's scope has been picked up")
      .field("haspickedupsgscope", &S::haspickedupsgscope, "the shotgun's scope has been picked up")
      .field("haspickedupsnscope", &S::haspickedupsnscope, "the sniper rifle's scope has been picked up")
      .field("maincam", &S::maincam, "carries the ThirdPersonCamera")
      .field("scopeison", &S::scopeison, "the camera looks through the scope")
      .field("muzzleflash", &S::muzzleflash, "the extra muzzle flash")
      .field("emptyCase", &S::emptyCase, "template of the extra case, with a rigid body")
      .field("caseSpawnPoint", &S::caseSpawnPoint, "where the extra case appears")
      .field("bulletEjectingSpeed", &S::bulletEjectingSpeed, "speed of the extra case, m/s")
      .field("hobe", &S::hobe, "carries the animation-set switch")
      .field("hokene", &S::hokene, "extra case and flash on every shot")
      .op("ak", &S::ak)
      .op("sn", &S::sn)
      .op("sg", &S::sg)
      .op("m4a", &S::m4a)
      .op("m4c", &S::m4c)
      .op("scopemechanic", &S::scopemechanic)
      .op("hoo", &S::hoo)
      .op("hij", &S::hij)
      .op("hijn", &S::hijn);
}

}  // namespace isledrop
