#pragma once
// A board of named one-shot sound effects. The player's board on "remy" plays explosions,
// launches, landings, hurts, deaths and the win; on a melee bot, the pan, katana and fist
// sounds also land that bot's blow on the player.
#include <string_view>

#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class soundfilesmanage : public engine::Component {
 public:
  engine::Ref<engine::AudioClip> grenadethrow;    // a grenade thrown
  engine::Ref<engine::AudioClip> blastt1;         // the first of three explosions
  engine::Ref<engine::AudioClip> blastt2;         // the second of three explosions
  engine::Ref<engine::AudioClip> blastt3;         // the third of three explosions
  engine::Ref<engine::AudioClip> pan;             // a pan blow, and the win
  engine::Ref<engine::AudioClip> katana;          // a katana blow
  engine::Ref<engine::AudioClip> fist;            // a fist blow
  engine::Ref<engine::AudioClip> rpgthr;          // a rocket launched
  engine::Ref<engine::AudioClip> land;            // the sky drop's landing
  engine::Ref<engine::AudioClip> enemydeath;      // an enemy's death cry, male or zombie
  engine::Ref<engine::AudioClip> tankvanga;       // a tank exploding
  engine::Ref<engine::AudioClip> helivange;       // a helicopter or a car exploding
  engine::Ref<engine::AudioClip> hurt;            // the player hurt
  engine::Ref<engine::AudioClip> playerdeath;     // the player's death
  engine::Ref<engine::AudioClip> femaledeath;     // a female fighter's death cry
  engine::Ref<engine::AudioClip> pattseheadshot;  // a headshot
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
  // The blow of the bot's melee controller of that type.
  void landBlow(std::string_view controllerType);
};

void registerSoundfilesmanageTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
