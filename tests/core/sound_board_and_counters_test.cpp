/*
 * Covers the sound board, whose operations each play one clip, and the match counters, which print
 * the alive and killed numbers and detect the win. Melee operations do more than play: when the
 * board knows its bot, they set the attack flag on that bot's melee component and hurt the
 * component's Player. The counter tests write the fields directly and run a frame, after which the
 * texts and the win screen must have followed. The win sound is played through the board on the
 * same object as the counters.
 */
#include <gtest/gtest.h>

#include "core/lastandfirstscreen.h"
#include "core/soundfilesmanage.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"
#include "weapons/melee.h"

namespace {

using namespace engine;
using isledrop::soundfilesmanage;

TEST(SoundBoard, EachOperationPlaysItsClipOnceOnTheBoardsSource) {
  gametest::GameWorld w;
  soundfilesmanage& board = w.remyBoard();
  w.frames(1);
  const struct {
    const char* op;
    const char* clip;
  } cases[] = {{"grenadethrowsound", "grenadethrow"},
               {"blastsound1", "blastt1"},
               {"blastsound2", "blastt2"},
               {"blastsound3", "blastt3"},
               {"pansound", "pan"},
               {"katanasound", "katana"},
               {"fistsound", "fist"},
               {"rpgsound", "rpgthr"},
               {"landsound", "land"},
               {"hurtsound", "hurt"},
               {"enemydeathsound", "enemydeath"},
               {"helisound", "helivange"},
               {"tanksound", "tankvanga"},
               {"playerdeathsound", "playerdeath"},
               {"femaledeathsound", "femaledeath"},
               {"headshotsound", "pattseheadshot"}};
  // Filled in call order, so the comparison checks the sequence as well as the pairing of
  // operation and clip, whose names often differ.
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    board.sendMessage(c.op);  // by name, as animation events and buttons call them
    expected.push_back(c.clip);
  }
  EXPECT_EQ(w.playedClips(), expected);
  for (const AudioPlay& p : w.plays()) {
    EXPECT_TRUE(p.oneShot);  // over one another, within one frame
    EXPECT_EQ(p.frame, 1u);
    EXPECT_EQ(p.sourcePath, "remy/voice");
  }
}

TEST(SoundBoard, MeleeSoundsLandTheBotsBlowOnlyWhenTheBotIsSet) {
  const struct {
    const char* op;
    bool katanaBot;
  } cases[] = {{"pansound", true}, {"katanasound", true}, {"fistsound", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    gametest::GameWorld w;
    auto& player = w.object("remy").addComponent<isledrop::playerhealth>();
    SceneObject& bot = w.object("bot");
    auto& board = bot.addComponent<soundfilesmanage>();
    // The bot carries both melee components with different damage, so the player's health tells
    // which one struck: two blows leave 100 - 2 * 12 = 76 or 100 - 2 * 7 = 86.
    auto& katana = bot.addComponent<isledrop::boxkataxpan>();
    auto& fists = bot.addComponent<isledrop::punch>();
    katana.Player = fists.Player = &player.object();
    katana.damaege = 12;
    fists.damaege = 7;

    board.sendMessage(c.op);  // no thisenem: only the sound
    EXPECT_FLOAT_EQ(player.health, 100);
    EXPECT_FALSE(katana.shouldattack || fists.shouldattack);

    board.thisenem = &bot;
    board.sendMessage(c.op);
    // The flag is still set from the first blow; a second call must hurt the player again all the
    // same.
    board.sendMessage(c.op);
    EXPECT_FLOAT_EQ(player.health, c.katanaBot ? 76 : 86);
    EXPECT_EQ(katana.shouldattack, c.katanaBot);
    EXPECT_EQ(fists.shouldattack, !c.katanaBot);
  }
}

TEST(SoundBoard, ABlowNeedsAControllerOfTheRightKindAndAPlayer) {
  gametest::GameWorld w;
  auto& player = w.object("remy").addComponent<isledrop::playerhealth>();
  SceneObject& bot = w.object("bot");
  auto& board = bot.addComponent<soundfilesmanage>();
  // The bot is known this time, so only the missing component or the missing Player can hold the
  // blow back.
  board.thisenem = &bot;
  auto& fists = bot.addComponent<isledrop::punch>();
  fists.damaege = 7;
  board.pansound();  // a fist bot has no boxkataxpan
  EXPECT_FALSE(fists.shouldattack);
  board.fistsound();  // its Player is unset: the flag is set, nobody is hurt
  EXPECT_TRUE(fists.shouldattack);
  EXPECT_FLOAT_EQ(player.health, 100);
}

struct Counters {
  gametest::GameWorld w;
  soundfilesmanage& board = w.remyBoard();
  // The counters share an object with the board, which is where the win sound in the second test
  // comes from.
  isledrop::lastandfirstscreen& screen = board.object().addComponent<isledrop::lastandfirstscreen>();
  Text& alive = w.widget<Text>("UI/Alive");
  Text& killed = w.widget<Text>("UI/Killed");
  SceneObject& win = w.objectAt("UI/Win");
  Counters() {
    // Hidden at the start, so that the win screen being active can only come from the counters.
    win.setActive(false);
    screen.alive = &alive;
    screen.killed = &killed;
    screen.winscreen = &win;
    screen.alived = 30;
  }
};

TEST(MatchCounters, ShowWholeNumbersRightAfterTheColon) {
  Counters c;
  c.w.frames(1);
  EXPECT_EQ(c.alive.text, "Alive:30");
  EXPECT_EQ(c.killed.text, "Killed:0");
  c.screen.kills = 3;
  // The number is printed as it stands and is not held at zero.
  c.screen.alived = -2;  // more deaths than the scene's starting value
  c.w.frames(1);
  EXPECT_EQ(c.alive.text, "Alive:-2");
  EXPECT_EQ(c.killed.text, "Killed:3");
}

TEST(MatchCounters, TheTwentyEighthKillShowsTheWinOnce) {
  Counters c;
  // One kill short of the limit; two frames show that waiting alone does not bring the win.
  c.screen.kills = 27;
  c.w.frames(2);
  EXPECT_FALSE(c.win.activeSelf());
  c.screen.kills += 1;
  c.w.frames(1);
  EXPECT_TRUE(c.win.activeSelf());
  EXPECT_TRUE(c.screen.is28);
  EXPECT_EQ(c.w.playedClips(), std::vector<std::string>{"pan"});

  // Hiding the screen by hand makes a second showing visible. With 29 kills the limit is still
  // passed, but is28 is already set, so neither the screen nor the sound returns, while the killed
  // text keeps following the count.
  c.win.setActive(false);
  c.screen.kills += 1;
  c.w.frames(3);
  EXPECT_FALSE(c.win.activeSelf());
  EXPECT_EQ(c.w.plays().size(), 1u);
  EXPECT_EQ(c.killed.text, "Killed:29");
}

}  // namespace
