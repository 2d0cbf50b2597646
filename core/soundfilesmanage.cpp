#include "core/soundfilesmanage.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "weapons/melee.h"

namespace isledrop {

void soundfilesmanage::playOnce(const engine::Ref<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = soundmangerr.get()) source->playOneShot(clip);
}

template <class Melee>
void soundfilesmanage::landBlow() {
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

void registerSoundfilesmanageTypes(engine::TypeRegistry& registry) {
  registry.add<soundfilesmanage>("soundfilesmanage")
      .field("grenadethrow", &soundfilesmanage::grenadethrow)
      .field("blastt1", &soundfilesmanage::blastt1)
      .field("blastt2", &soundfilesmanage::blastt2)
      .field("blastt3", &soundfilesmanage::blastt3)
      .field("pan", &soundfilesmanage::pan)
      .field("katana", &soundfilesmanage::katana)
      .field("fist", &soundfilesmanage::fist)
      .field("rpgthr", &soundfilesmanage::rpgthr)
      .field("land", &soundfilesmanage::land)
      .field("enemydeath", &soundfilesmanage::enemydeath)
      .field("tankvanga", &soundfilesmanage::tankvanga)
      .field("helivange", &soundfilesmanage::helivange)
      .field("hurt", &soundfilesmanage::hurt)
      .field("playerdeath", &soundfilesmanage::playerdeath)
      .field("femaledeath", &soundfilesmanage::femaledeath)
      .field("pattseheadshot", &soundfilesmanage::pattseheadshot)
      .field("soundmangerr", &soundfilesmanage::soundmangerr)
      .field("thisenem", &soundfilesmanage::thisenem)
      .op("grenadethrowsound", &soundfilesmanage::grenadethrowsound)
      .op("blastsound1", &soundfilesmanage::blastsound1)
      .op("blastsound2", &soundfilesmanage::blastsound2)
      .op("blastsound3", &soundfilesmanage::blastsound3)
      .op("pansound", &soundfilesmanage::pansound)
      .op("katanasound", &soundfilesmanage::katanasound)
      .op("fistsound", &soundfilesmanage::fistsound)
      .op("rpgsound", &soundfilesmanage::rpgsound)
      .op("landsound", &soundfilesmanage::landsound)
      .op("hurtsound", &soundfilesmanage::hurtsound)
      .op("enemydeathsound", &soundfilesmanage::enemydeathsound)
      .op("helisound", &soundfilesmanage::helisound)
      .op("tanksound", &soundfilesmanage::tanksound)
      .op("playerdeathsound", &soundfilesmanage::playerdeathsound)
      .op("femaledeathsound", &soundfilesmanage::femaledeathsound)
      .op("headshotsound", &soundfilesmanage::headshotsound);
}

}  // namespace isledrop
