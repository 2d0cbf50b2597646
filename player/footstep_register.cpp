/*
 * Registers two sound components with the type registry, pairing a text name with each listed
 * member: data through `field`, callable methods through `op`. It only hands over member pointers,
 * so no component is created and no sound is played here.
 */
#include "player/footstep_register.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "player/foot_steps.h"
#include "player/footstep.h"

namespace isledrop {

void registerFootstepTypes(engine::TypeRegistry& registry) {
  // The strings stand apart from the C++ identifiers: renaming a member in the code leaves its
  // registered name as it was until the string is changed too.
  registry.add<footstep>("footstep")
      .field("f1", &footstep::f1)
      .field("f2", &footstep::f2)
      .field("pickup", &footstep::pickup)
      .field("jump", &footstep::jump)
      .field("crouch", &footstep::crouch)
      .field("prone", &footstep::prone)
      .field("bolt", &footstep::bolt)
      .field("audioSource", &footstep::audioSource)
      .op("FS", &footstep::FS)
      .op("FS1", &footstep::FS1)
      .op("pickupsound", &footstep::pickupsound)
      .op("jumpsound", &footstep::jumpsound)
      .op("crouchsound", &footstep::crouchsound)
      .op("pronesound", &footstep::pronesound)
      .op("boltsound", &footstep::boltsound);
  // The audio source and the detector are taken when the component wakes, not scene data.
  registry.add<FootSteps>("FootSteps")
      .field("stoneClips", &FootSteps::stoneClips)
      .field("mudClips", &FootSteps::mudClips)
      .field("grassClips", &FootSteps::grassClips)
      .op("Step", &FootSteps::Step);
}

}  // namespace isledrop
