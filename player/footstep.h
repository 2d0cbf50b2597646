#pragma once
// The character model's fixed sounds: two alternating steps (walk and run animation events),
// and the pickup, jump, crouch, prone and weapon-bolt sounds the stance, loot and weapon-switch
// components call by name. Each is one one-shot play on `audioSource`.
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class footstep : public engine::Component {
 public:
  engine::Ref<engine::AudioClip> f1;             // the first of the two alternating steps (FS)
  engine::Ref<engine::AudioClip> f2;             // the second step (FS1)
  engine::Ref<engine::AudioClip> pickup;         // played by pickupsound
  engine::Ref<engine::AudioClip> jump;           // played by jumpsound
  engine::Ref<engine::AudioClip> crouch;         // played by crouchsound, down and up
  engine::Ref<engine::AudioClip> prone;          // played by pronesound, down and up
  engine::Ref<engine::AudioClip> bolt;           // played by boltsound, the weapon switch's
  engine::Ref<engine::AudioSource> audioSource;  // plays them all, one-shot

  void FS() { play(f1); }
  void FS1() { play(f2); }
  void pickupsound() { play(pickup); }
  void jumpsound() { play(jump); }
  void crouchsound() { play(crouch); }
  void pronesound() { play(prone); }
  void boltsound() { play(bolt); }

 private:
  void play(const engine::Ref<engine::AudioClip>& clip);
};

void registerFootstepTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
