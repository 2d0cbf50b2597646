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
  bool S::*held;
  bool S::*scopePickedUp;
  engine::Ref<engine::SceneObject> S::*scope;
  engine::Ref<engine::SceneObject> S::*ironSight;
  void (ThirdPersonCamera::*scopeView)();
};

const Sight kSights[] = {
    {&S::isak, &S::haspickedupakscope, &S::aks, &S::aksd, &ThirdPersonCamera::cam},
    {&S::issg, &S::haspickedupsgscope, &S::sgs, &S::sgsd, &ThirdPersonCamera::cam3},
    {&S::issn, &S::haspickedupsnscope, &S::sns, &S::snsd, &ThirdPersonCamera::cam4},
    {&S::ismfour, &S::haspickedupm4ascope, &S::m4s, &S::m4sd, &ThirdPersonCamera::camcl},
    {&S::ism4ca, &S::haspickedupm4cscope, &S::m4cs, &S::m4csd, &ThirdPersonCamera::cam2},
};

}  // namespace

void scopesandironsigh::ak() { ismfour = ism4ca = issg = issn = false; }
void scopesandironsigh::sn() { isak = ismfour = ism4ca = issg = false; }
void scopesandironsigh::sg() { ism4ca = isak = ismfour = issn = false; }
void scopesandironsigh::m4a() { ism4ca = issg = issn = isak = false; }
void scopesandironsigh::m4c() { isak = ismfour = issg = issn = false; }

void scopesandironsigh::scopemechanic() {
  if (!hokene) return;
  ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random());
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
}

// The holder takes the firing stance.
void scopesandironsigh::hoo() {
  if (engine::SceneObject* holder = hobe.get())
    if (auto* stances = holder->getComponent<overr>()) stances->set(stance::firing);
}

void scopesandironsigh::update() {
  showSights();
  aimCamera();
}

// The held weapon shows its scope when picked up, else its iron sight; all other models hide.
void scopesandironsigh::showSights() {
  for (const Sight& held : kSights) {
    if (!(this->*held.held)) continue;
    const bool scoped = this->*held.scopePickedUp;
    for (const Sight& row : kSights) {
      setActive(this->*row.scope, &row == &held && scoped);
      setActive(this->*row.ironSight, &row == &held && !scoped);
    }
  }
}

// Repeated every frame while the scope view is on, so a scope picked up mid-view takes over.
void scopesandironsigh::aimCamera() {
  if (!scopeison) return;
  auto* camera = engine::componentOn<ThirdPersonCamera>(maincam);
  if (!camera) return;
  for (const Sight& held : kSights) {
    if (!(this->*held.held)) continue;
    if (this->*held.scopePickedUp)
      (camera->*held.scopeView)();
    else
      camera->camnor();
  }
}

}  // namespace isledrop
