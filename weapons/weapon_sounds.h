#pragma once
// The guns' sound hooks: their animation clips call these at marked frames (the draw, the
// magazine out and in, the bolt or slide, a shell inserted, the pump), and each plays its clip
// through the gun's sound manager. Events reach every component of the gun's object, so the
// same `OnMagIn` refills the magazine (the Firearm) and plays the magazine sound here.
#include "platform/core/component.h"

namespace isledrop {

class SoundManager;

// What the clips of a magazine-fed gun with a bolt call: the AKM's and the MP5K's.
class BoltGunSounds : public engine::Component {
 public:
  engine::Ref<SoundManager> soundManager;      // plays the clips
  engine::Ref<engine::AudioClip> magOutSound;  // the magazine comes out
  engine::Ref<engine::AudioClip> magInSound;   // the magazine goes in
  engine::Ref<engine::AudioClip> boltSound;    // the bolt, also at the draw

  void OnDraw();
  void OnMagOut();
  void OnMagIn();
  void OnBoltPulled();
};

class AKM : public BoltGunSounds {};
class MP5K : public BoltGunSounds {};

class Glock : public engine::Component {
 public:
  engine::Ref<SoundManager> soundManager;             // plays the clips
  engine::Ref<engine::AudioClip> magOutSound;         // the magazine comes out
  engine::Ref<engine::AudioClip> magInSound;          // the magazine goes in
  engine::Ref<engine::AudioClip> slideReleasedSound;  // the slide snaps forward
  engine::Ref<engine::AudioClip> slideDrawSound;      // the slide racked at the draw

  void OnDraw();
  void OnMagOut();
  void OnMagIn();
  void OnBoltPulled();
};

class M870 : public engine::Component {
 public:
  engine::Ref<SoundManager> soundManager;      // plays the clips
  engine::Ref<engine::AudioClip> insertSound;  // a shell goes in
  engine::Ref<engine::AudioClip> pumpSound;    // the pump

  void OnAmmoInsertion();
  void OnPump();
};

// AKM, Glock, MP5K and M870.
void registerWeaponSoundTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
