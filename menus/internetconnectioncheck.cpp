/*
 * Polls the runtime's network flag from start and every update, so the cover follows a lost or
 * returned network by the next update, with no event to subscribe to. The buttons share no state
 * with that poll: each acts straight on the engine settings, the profile store, a board or the
 * audio source, and the component remembers nothing of what was chosen. The letter operations
 * differ only in the clip they hand to `click`.
 */
#include "menus/internetconnectioncheck.h"

#include "menus/difficulty.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/store/profile_store.h"

namespace isledrop {

namespace {
// These go to the engine unchanged as its own level numbers, so they need not be consecutive:
// levels 2 and 3 can't be reached from these buttons.
constexpr int kLowQuality = 0;
constexpr int kMediumQuality = 1;
constexpr int kHighQuality = 4;
}  // namespace

void internetconnectioncheck::coverWhileOffline() { engine::setActive(nointernetscreen, !runtime().networkReachable); }

void internetconnectioncheck::rateusopen() { engine::setActive(rateusboard, true); }

void internetconnectioncheck::ok() { engine::setActive(rateusboard, false); }

void internetconnectioncheck::low() { time().qualityLevel = kLowQuality; }

void internetconnectioncheck::medium() { time().qualityLevel = kMediumQuality; }

void internetconnectioncheck::high() { time().qualityLevel = kHighQuality; }

void internetconnectioncheck::easy() { storeDifficulty(kEasy); }

void internetconnectioncheck::hard() { storeDifficulty(kHard); }

// Without a profile store the choice is dropped silently. The match start compares the stored text
// with `kHard` exactly, so both sides must use the shared constants.
void internetconnectioncheck::storeDifficulty(std::string_view difficulty) {
  if (engine::ProfileStore* store = runtime().profile) store->setString(kDifficultyKey, difficulty);
}

void internetconnectioncheck::click(const engine::Ref<engine::AudioClip>& clip) {
  // With no source the press is silent and has no other effect.
  if (engine::AudioSource* s = source.get()) s->playOneShot(clip);
}

void registerInternetconnectioncheckTypes(engine::TypeRegistry& registry) {
  using self = internetconnectioncheck;
  registry.add<self>("internetconnectioncheck")
      .field("nointernetscreen", &self::nointernetscreen, "the cover shown while offline")
      .field("rateusboard", &self::rateusboard, "the rate-us board")
      .field("source", &self::source, "plays the click clips")
      .field("a", &self::a, "played by A")
      .field("b", &self::b, "played by B")
      .field("c", &self::c, "played by C")
      .field("d", &self::d, "played by D")
      .field("e", &self::e, "played by E")
      .field("f", &self::f, "played by F")
      .field("g", &self::g, "played by G")
      .field("h", &self::h, "played by H")
      .field("i", &self::i, "played by I")
      .field("j", &self::j, "played by J")
      .field("k", &self::k, "played by K")
      .op("rateusopen", &self::rateusopen)
      .op("ok", &self::ok)
      .op("low", &self::low)
      .op("medium", &self::medium)
      .op("high", &self::high)
      .op("easy", &self::easy)
      .op("hard", &self::hard)
      .op("A", &self::A)
      .op("B", &self::B)
      .op("C", &self::C)
      .op("D", &self::D)
      .op("E", &self::E)
      .op("F", &self::F)
      .op("G", &self::G)
      .op("H", &self::H)
      .op("I", &self::I)
      .op("J", &self::J)
      .op("K", &self::K);
}

}  // namespace isledrop
