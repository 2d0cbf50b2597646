/*
 * Calls the menu board's button handlers and checks what each leaves behind: the runtime's quality
 * level, a text in the profile store, a played clip or a board shown or hidden. The fixture gives
 * every test its own world, scratch store and switchable network. The handlers act at once, but
 * the no-internet cover follows the network only when a frame runs, so its tests step a frame
 * before looking.
 */
#include <gtest/gtest.h>

#include "menus/internetconnectioncheck.h"
#include "platform/audio/audio_source.h"
#include "platform/network/network_switch.h"
#include "platform/store/profile_store.h"
#include "tests/menus/scratch_profile.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::internetconnectioncheck;

// The menu's board with its covers, its click source and a clip for every letter.
struct Menu {
  Menu() : store(menustest::scratchProfile()) {
    w.runtime.profile = &store;
    board.nointernetscreen = &w.object("NoInternet");
    board.rateusboard = &w.object("RateUs");
    board.rateusboard->setActive(false);
    auto& source = w.object("Clicks").addComponent<AudioSource>();
    source.playOnAwake = false;
    board.source = &source;
    // Goes through the board's reflected fields and gives each asset reference a clip named after
    // the field, so field a gets click_a. A letter added later is covered without a change here.
    for (const FieldInfo& f : board.type().fields)
      if (f.type.kind == FieldKind::AssetRef) f.type.refSet(f.address(board), w.clip("click_" + f.name).handleId());
  }
  gametest::GameWorld w;
  ProfileStore store;
  internetconnectioncheck& board = w.object("Menu").addComponent<internetconnectioncheck>();
  NetworkSwitch& network = w.object("Device").addComponent<NetworkSwitch>();
};

TEST(MenuSettings, QualityButtonsSetTheEnginesLevel) {
  const struct {
    const char* op;
    int level;
  } cases[] = {{"low", 0}, {"medium", 1}, {"high", 4}};
  Menu m;
  for (const auto& c : cases) {
    // Sent by name, as a button binding would do it, so a renamed handler fails here.
    m.board.sendMessage(c.op);
    EXPECT_EQ(m.w.runtime.time().qualityLevel, c.level) << c.op;
  }
}

TEST(MenuSettings, DifficultyButtonsStoreTheirTextUnderHelicopter) {
  Menu m;
  m.board.hard();
  EXPECT_EQ(m.store.getString("helicopter"), "hard");
  m.board.easy();
  EXPECT_EQ(m.store.getString("helicopter"), "easy");
  m.w.runtime.profile = nullptr;  // without a store the button does nothing
  m.board.hard();
  // The last stored value stands, which shows that the call without a store wrote nothing.
  EXPECT_EQ(m.store.getString("helicopter"), "easy");
}

TEST(MenuSettings, EachLetterPlaysItsOwnClipOnceOnTheSource) {
  Menu m;
  m.w.frames(1);
  std::vector<std::string> expected;
  // The message is the capital letter and the field is the small one: C becomes c and must play
  // click_c.
  for (char letter = 'A'; letter <= 'K'; ++letter) {
    m.board.sendMessage(std::string(1, letter));
    expected.push_back(std::string("click_") + static_cast<char>(letter - 'A' + 'a'));
  }
  EXPECT_EQ(m.w.playedClips(), expected);
  m.board.source = {};
  m.board.A();  // no source: no click
  EXPECT_EQ(m.w.playedClips().size(), expected.size());
}

TEST(MenuSettings, TheRateUsBoardOpensAndCloses) {
  Menu m;
  m.board.rateusopen();
  EXPECT_TRUE(m.board.rateusboard->activeSelf());
  m.board.ok();
  EXPECT_FALSE(m.board.rateusboard->activeSelf());
}

TEST(NoInternetCover, ShowsExactlyWhileTheNetworkIsUnreachableFromTheNextFrame) {
  Menu m;
  m.network.goOffline();
  m.w.frames(1);  // the start step already sees it
  EXPECT_TRUE(m.board.nointernetscreen->activeSelf());
  m.network.goOnline();
  // The cover is still up because no frame has run since the network came back.
  EXPECT_TRUE(m.board.nointernetscreen->activeSelf());
  m.w.frames(1);
  EXPECT_FALSE(m.board.nointernetscreen->activeSelf());
  m.network.goOffline();
  m.w.frames(1);
  EXPECT_TRUE(m.board.nointernetscreen->activeSelf());
}

TEST(NoInternetCover, HeadlessRunsAreOnline) {
  Menu m;
  // Forced on first, so the check below proves that a frame hides it and not that it started
  // hidden.
  m.board.nointernetscreen->setActive(true);
  m.w.frames(1);
  EXPECT_TRUE(m.w.runtime.networkReachable);
  EXPECT_FALSE(m.board.nointernetscreen->activeSelf());
}

}  // namespace
