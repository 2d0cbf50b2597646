/*
 * Plays a gun's handling sounds when its hooks are called. Each hook picks one clip of its
 * component and hands it to `playThrough`, which passes it to the gun's sound manager; the hooks
 * keep no state, so their order does not matter here. Registration exposes the hooks by name.
 */
#include "weapons/weapon_sounds.h"

#include <string>

#include "core/sound_manager.h"

namespace isledrop {

namespace {

using Clip = engine::Ref<engine::AudioClip>;

// A hook without a clip or a sound manager plays nothing.
void playThrough(const engine::Ref<SoundManager>& soundManager, const Clip& clip) {
  // Only the manager is tested here; an empty clip is passed on and left to `Play`.
  if (SoundManager* sounds = soundManager.get()) sounds->Play(clip);
}

// Shared by the guns derived from `BoltGunSounds`, whose members `T` inherits.
template <class T>
void addBoltGunSounds(engine::TypeRegistry& registry, std::string name) {
  // `template` is required because the type of this expression depends on `T`.
  registry.add<T>(std::move(name))
      .template field<engine::Ref<SoundManager>>("soundManager", &T::soundManager, "plays the clips")
      .template field<Clip>("magOutSound", &T::magOutSound, "the magazine comes out")
      .template field<Clip>("magInSound", &T::magInSound, "the magazine goes in")
      .template field<Clip>("boltSound", &T::boltSound, "the bolt, also at the draw")
      .op("OnDraw", &T::OnDraw)
      .op("OnMagOut", &T::OnMagOut)
      .op("OnMagIn", &T::OnMagIn)
      .op("OnBoltPulled", &T::OnBoltPulled);
}

}  // namespace

// The draw and the bolt pull share one clip, so changing `boltSound` changes both.
void BoltGunSounds::OnDraw() { playThrough(soundManager, boltSound); }
void BoltGunSounds::OnMagOut() { playThrough(soundManager, magOutSound); }
void BoltGunSounds::OnMagIn() { playThrough(soundManager, magInSound); }
void BoltGunSounds::OnBoltPulled() { playThrough(soundManager, boltSound); }

// Unlike the bolt guns, the draw and the slide's release have separate clips here.
void Glock::OnDraw() { playThrough(soundManager, slideDrawSound); }
void Glock::OnMagOut() { playThrough(soundManager, magOutSound); }
void Glock::OnMagIn() { playThrough(soundManager, magInSound); }
void Glock::OnBoltPulled() { playThrough(soundManager, slideReleasedSound); }

// Has no magazine hooks: a call stands for one insertion, so loading three shells takes three
// calls.
void M870::OnAmmoInsertion() { playThrough(soundManager, insertSound); }
void M870::OnPump() { playThrough(soundManager, pumpSound); }

// `BoltGunSounds` itself is not registered, only the two guns built on it.
void registerWeaponSoundTypes(engine::TypeRegistry& registry) {
  addBoltGunSounds<AKM>(registry, "AKM");
  addBoltGunSounds<MP5K>(registry, "MP5K");
  registry.add<Glock>("Glock")
      .field("soundManager", &Glock::soundManager, "plays the clips")
      .field("magOutSound", &Glock::magOutSound, "the magazine comes out")
      .field("magInSound", &Glock::magInSound, "the magazine goes in")
      .field("slideReleasedSound", &Glock::slideReleasedSound, "the slide snaps forward")
      .field("slideDrawSound", &Glock::slideDrawSound, "the slide racked at the draw")
      .op("OnDraw", &Glock::OnDraw)
      .op("OnMagOut", &Glock::OnMagOut)
      .op("OnMagIn", &Glock::OnMagIn)
      .op("OnBoltPulled", &Glock::OnBoltPulled);
  registry.add<M870>("M870")
      .field("soundManager", &M870::soundManager, "plays the clips")
      .field("insertSound", &M870::insertSound, "a shell goes in")
      .field("pumpSound", &M870::pumpSound, "the pump")
      .op("OnAmmoInsertion", &M870::OnAmmoInsertion)
      .op("OnPump", &M870::OnPump);
}

}  // namespace isledrop
