/*
 * Plays the board's clips through one shared audio source and, for the pan, katana and fist, also
 * makes the bot's melee controller deliver its blow. The controller is reached by type name, flag
 * name and operation name, so this code needs no header of any controller. Sound and blow are
 * independent: a missing source silences the clip but the blow still lands, and a missing bot
 * leaves just the sound.
 */
#include "core/soundfilesmanage.h"

#include "core/components_by_name.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace isledrop {

namespace {
const engine::Name kHealthkoma("healthkoma");
constexpr std::string_view kArmed = "boxkataxpan";  // a katana, a pan or bare hands
constexpr std::string_view kFists = "punch";
}  // namespace

void soundfilesmanage::playOnce(const engine::Ref<engine::AudioClip>& clip) {
  // Without a source the call does nothing, and the caller carries on to its blow.
  if (engine::AudioSource* source = soundmangerr.get()) source->playOneShot(clip);
}

// Does nothing when thisenem is empty or the bot has no component of the given type, so a board
// without a bot can play these sounds and hurt nobody.
void soundfilesmanage::landBlow(std::string_view controllerType) {
  const engine::SceneObject* bot = thisenem.get();
  if (!bot) return;
  if (engine::Component* controller = componentOfType(*bot, controllerType)) {
    // Raised before the operation runs, so that healthkoma already finds shouldattack true when it
    // starts.
    setFlag(*controller, "shouldattack", true);
    runOperation(*controller, kHealthkoma);
  }
}

void soundfilesmanage::pansound() {
  playOnce(pan);
  landBlow(kArmed);
}

// Uses the same controller type as pansound; just the clip differs, so a change to kArmed affects
// both.
void soundfilesmanage::katanasound() {
  playOnce(katana);
  landBlow(kArmed);
}

// The fist blow goes to the "punch" controller instead. A bot that carries just the armed
// controller gets the sound and lands no blow from here.
void soundfilesmanage::fistsound() {
  playOnce(fist);
  landBlow(kFists);
}

void registerSoundfilesmanageTypes(engine::TypeRegistry& registry) {
  // These strings are separate from the C++ identifiers: renaming a member leaves its registered
  // name as it was, and anything that looks it up by the old string keeps working.
  registry.add<soundfilesmanage>("soundfilesmanage")
      .field("grenadethrow", &soundfilesmanage::grenadethrow, "a grenade thrown")
      .field("blastt1", &soundfilesmanage::blastt1, "the first of three explosions")
      .field("blastt2", &soundfilesmanage::blastt2, "the second of three explosions")
      .field("blastt3", &soundfilesmanage::blastt3, "the third of three explosions")
      .field("pan", &soundfilesmanage::pan, "a pan blow, and the win")
      .field("katana", &soundfilesmanage::katana, "a katana blow")
      .field("fist", &soundfilesmanage::fist, "a fist blow")
      .field("rpgthr", &soundfilesmanage::rpgthr, "a rocket launched")
      .field("land", &soundfilesmanage::land, "the sky drop's landing")
      .field("enemydeath", &soundfilesmanage::enemydeath, "an enemy's death cry, male or zombie")
      .field("tankvanga", &soundfilesmanage::tankvanga, "a tank exploding")
      .field("helivange", &soundfilesmanage::helivange, "a helicopter or a car exploding")
      .field("hurt", &soundfilesmanage::hurt, "the player hurt")
      .field("playerdeath", &soundfilesmanage::playerdeath, "the player's death")
      .field("femaledeath", &soundfilesmanage::femaledeath, "a female fighter's death cry")
      .field("pattseheadshot", &soundfilesmanage::pattseheadshot, "a headshot")
      .field("soundmangerr", &soundfilesmanage::soundmangerr, "plays every clip of the board")
      .field("thisenem", &soundfilesmanage::thisenem, "the melee bot carrying this board, if any")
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
