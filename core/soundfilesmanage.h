#pragma once
// A board of named one-shot sound effects. The player's board on "remy" plays explosions,
// launches, landings, hurts, deaths and the win; on a melee bot, the pan, katana and fist
// sounds also land that bot's blow on the player.
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class soundfilesmanage : public engine::Component {
 public:
  engine::Ref<engine::AudioClip> grenadethrow;
  engine::Ref<engine::AudioClip> blastt1;
  engine::Ref<engine::AudioClip> blastt2;
  engine::Ref<engine::AudioClip> blastt3;
  engine::Ref<engine::AudioClip> pan;
  engine::Ref<engine::AudioClip> katana;
  engine::Ref<engine::AudioClip> fist;
  engine::Ref<engine::AudioClip> rpgthr;
  engine::Ref<engine::AudioClip> land;
  engine::Ref<engine::AudioClip> enemydeath;
  engine::Ref<engine::AudioClip> tankvanga;
  engine::Ref<engine::AudioClip> helivange;
  engine::Ref<engine::AudioClip> hurt;
  engine::Ref<engine::AudioClip> playerdeath;
  engine::Ref<engine::AudioClip> femaledeath;
  engine::Ref<engine::AudioClip> pattseheadshot;
  engine::Ref<engine::AudioSource> soundmangerr;  // plays every clip of the board
  engine::Ref<engine::SceneObject> thisenem;      // the melee bot carrying this board, if any

  void grenadethrowsound() { playOnce(grenadethrow); }
  void blastsound1() { playOnce(blastt1); }
  void blastsound2() { playOnce(blastt2); }
  void blastsound3() { playOnce(blastt3); }
  void pansound();
  void katanasound();
  void fistsound();
  void rpgsound() { playOnce(rpgthr); }
  void landsound() { playOnce(land); }
  void hurtsound() { playOnce(hurt); }
  void enemydeathsound() { playOnce(enemydeath); }
  void helisound() { playOnce(helivange); }
  void tanksound() { playOnce(tankvanga); }
  void playerdeathsound() { playOnce(playerdeath); }
  void femaledeathsound() { playOnce(femaledeath); }
  void headshotsound() { playOnce(pattseheadshot); }

 private:
  // Over whatever the source is playing already.
  void playOnce(const engine::Ref<engine::AudioClip>& clip);
  template <class Melee>
  void landBlow();
};

void registerSoundfilesmanageTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
