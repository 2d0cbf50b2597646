/*
 * Pairs a sound with a blow on `thisenem`: each operation plays its clip, then drives one melee
 * component. Pan and katana share a component type, and the fist uses another.
 */
#include "menus/soundfilesmanage.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "weapons/melee.h"

namespace isledrop {

void soundfilesmanage::playOnce(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = soundmangerr.get()) source->playOneShot(clip);
}

template <class Melee>
void soundfilesmanage::landBlow() {
  // The clip has already been started by now, so a swing without a target is still heard.
  if (!thisenem) return;
  if (Melee* controller = thisenem->getComponent<Melee>()) {
    controller->shouldattack = true;
    controller->healthkoma();
  }
}

void soundfilesmanage::pansound() {
  playOnce(pan);
  landBlow<boxkataxpan>();
}

void soundfilesmanage::katanasound() {
  playOnce(katana);
  landBlow<boxkataxpan>();
}

void soundfilesmanage::fistsound() {
  playOnce(fist);
  landBlow<punch>();
}

}  // namespace isledrop
