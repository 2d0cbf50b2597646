/*
 * Plays a fixed clip for each named character sound, all through one shared audio source.
 */
#include "player/footstep.h"

#include "platform/audio/audio_source.h"

namespace isledrop {

// The public sound methods all end here, so an unset audio source silences them together without
// an error. The clip is passed on even when unset.
void footstep::play(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = audioSource.get()) source->playOneShot(clip);
}

void registerFootstepTypes(engine::TypeRegistry& registry) {
  // Other components and animation events reach these operations by name, so renaming one means
  // changing its callers and scene bindings too.
  registry.add<footstep>("footstep")
      .field("f1", &footstep::f1, "the first of the two alternating steps (FS)")
      .field("f2", &footstep::f2, "the second step (FS1)")
      .field("pickup", &footstep::pickup, "played by pickupsound")
      .field("jump", &footstep::jump, "played by jumpsound")
      .field("crouch", &footstep::crouch, "played by crouchsound, down and up")
      .field("prone", &footstep::prone, "played by pronesound, down and up")
      .field("bolt", &footstep::bolt, "played by boltsound, the weapon switch's")
      .field("audioSource", &footstep::audioSource, "plays them all, one-shot")
      .op("FS", &footstep::FS)
      .op("FS1", &footstep::FS1)
      .op("pickupsound", &footstep::pickupsound)
      .op("jumpsound", &footstep::jumpsound)
      .op("crouchsound", &footstep::crouchsound)
      .op("pronesound", &footstep::pronesound)
      .op("boltsound", &footstep::boltsound);
}

}  // namespace isledrop
