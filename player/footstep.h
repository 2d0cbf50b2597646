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
  engine::Ref<engine::AudioClip> f1;
  engine::Ref<engine::AudioClip> f2;
  engine::Ref<engine::AudioClip> pickup;
  engine::Ref<engine::AudioClip> jump;
  engine::Ref<engine::AudioClip> crouch;
  engine::Ref<engine::AudioClip> prone;
  engine::Ref<engine::AudioClip> bolt;
  engine::Ref<engine::AudioSource> audioSource;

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

}  // namespace isledrop
