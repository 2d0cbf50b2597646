#include "weapons/scopes.h"

#include "platform/effects/particle_system.h"
#include "weapons/shot_effects.h"

namespace isledrop {

void scopesandironsigh::scopemechanic() {
  if (!hokene) return;
  ejectCase(scene(), emptyCase, caseSpawnPoint, bulletEjectingSpeed, random());
  if (engine::ParticleSystem* flash = muzzleflash.get()) flash->play();
}

}  // namespace isledrop
