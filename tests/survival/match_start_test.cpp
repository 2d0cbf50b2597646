// How a survival match opens: the NetworkManager's start step with each of its references left
// out in turn, the zombies and the spawner finding it on "GameManager", and the countdown's
// texts, beeps and removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/sound_manager.h"
#include "enemies/chasing.h"
#include "enemies/spawners.h"
#include "platform/ui/widgets.h"
#include "survival/network_manager.h"
#include "survival/startup_text.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::EnemySpawner;
using isledrop::NetworkManager;
using isledrop::StartupText;

// The lobby, the match interface, an inactive spawner and a player template, all wired up; the
// NetworkManager wakes when open() shows its object, as it would at the end of loading.
struct Lobby {
  gametest::GameWorld w;
  SceneObject& gameManager = asleep(w.object("GameManager"));
  NetworkManager& network = gameManager.addComponent<NetworkManager>();
  SceneObject& lobbyCam = w.object("LobbyCam");
  SceneObject& lobbyUI = w.object("LobbyUI");
  SceneObject& inGameUI = w.object("InGameUI");
  SceneObject& spawnPoint = w.object("SpawnPoint");
  SceneObject& spawnerObject = w.object("EnemySpawner");
  EnemySpawner& spawner = spawnerObject.addComponent<EnemySpawner>();
  SceneObject& survivor = w.scene().createTemplate("Survivor");

  Lobby() {
    inGameUI.setActive(false);
    spawnerObject.setActive(false);
    spawnPoint.transform().setPosition({4, 0, -2});
    spawnPoint.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0}));
    network.player = &survivor;
    network.spawnPoint = &spawnPoint;
    network.enemySpawner = &spawnerObject;
    network.lobbyCam = &lobbyCam;
    network.lobbyUI = &lobbyUI;
    network.inGameUI = &inGameUI;
  }
  static SceneObject& asleep(SceneObject& o) {
    o.setActive(false);
    return o;
  }
  void open() { gameManager.setActive(true); }
  SceneObject* clone() { return w.scene().find("Survivor"); }
};

TEST(NetworkManager, PutsTheLobbyAwayAndLetsTheSpawnerLooseOnTheNewPlayer) {
  Lobby l;
  l.open();
  EXPECT_FALSE(l.lobbyCam.activeSelf());
  EXPECT_FALSE(l.lobbyUI.activeSelf());
  EXPECT_TRUE(l.inGameUI.activeSelf());
  EXPECT_TRUE(l.spawnerObject.activeSelf());
  SceneObject* player = l.clone();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player, &l.survivor);
  EXPECT_EQ(player->transform().position(), Vec3(4, 0, -2));
  EXPECT_EQ(player->transform().rotation(), l.spawnPoint.transform().rotation());
  EXPECT_EQ(l.spawner.target.get(), player);
  EXPECT_TRUE(l.network.Players().empty());
}

// A reference the scene leaves empty skips its own step; the others still run.
TEST(NetworkManager, AMissingReferenceLeavesOnlyItsOwnStepUndone) {
  struct Case {
    const char* missing;
    Ref<SceneObject> NetworkManager::*field;
    bool playerCloned;
  };
  for (const Case& c :
       {Case{"lobbyCam", &NetworkManager::lobbyCam, true}, Case{"lobbyUI", &NetworkManager::lobbyUI, true},
        Case{"player", &NetworkManager::player, false}, Case{"spawnPoint", &NetworkManager::spawnPoint, false},
        Case{"inGameUI", &NetworkManager::inGameUI, true}, Case{"enemySpawner", &NetworkManager::enemySpawner, true}}) {
    SCOPED_TRACE(c.missing);
    Lobby l;
    SceneObject& sceneTarget = l.w.object("Decoy");
    l.spawner.target = &sceneTarget;
    (l.network.*c.field).reset();
    l.open();
    const std::string missing = c.missing;
    EXPECT_EQ(l.lobbyCam.activeSelf(), missing == "lobbyCam");
    EXPECT_EQ(l.lobbyUI.activeSelf(), missing == "lobbyUI");
    EXPECT_EQ(l.inGameUI.activeSelf(), missing != "inGameUI");
    EXPECT_EQ(l.spawnerObject.activeSelf(), missing != "enemySpawner");
    EXPECT_EQ(l.clone() != nullptr, c.playerCloned);
    // Without a new player, or unreached, the spawner keeps the target it had.
    const bool retargeted = c.playerCloned && missing != "enemySpawner";
    EXPECT_EQ(l.spawner.target.get(), retargeted ? l.clone() : &sceneTarget);
  }
}

TEST(NetworkManager, ZombiesAndTheSpawnerKeepTheOneOnGameManager) {
  Lobby l;
  auto& zombie = l.w.object("Zombie").addComponent<isledrop::Chasing>();
  l.open();
  l.w.frames(1);
  EXPECT_EQ(zombie.networkManager.get(), &l.network);
  EXPECT_EQ(l.spawner.networkManager.get(), &l.network);
  EXPECT_EQ(NetworkManager::OnGameManager(l.w.scene()), &l.network);
  l.gameManager.setActive(false);
  EXPECT_EQ(NetworkManager::OnGameManager(l.w.scene()), nullptr);
}

// The countdown on its text, with the scene's sound player.
struct Countdown {
  gametest::GameWorld w;
  SceneObject& sounds = w.object("GlobalSoundManager");
  SceneObject& label = w.object("StartupText");
  Text* text;
  StartupText& countdown;

  explicit Countdown(bool withText = true)
      : text(withText ? &label.addComponent<Text>() : nullptr), countdown(label.addComponent<StartupText>()) {
    sounds.addComponent<isledrop::GlobalSoundManager>();
    countdown.prepare = &w.clip("prepare", 2);
    countdown.gameBegins = &w.clip("begins", 1);
    countdown.beep = &w.clip("beep", 0.2f);
  }
  // Clips played in the second that began at `second`.
  std::vector<std::string> playedIn(int second) {
    std::vector<std::string> clips;
    for (const AudioPlay& p : w.plays())
      if (p.time >= second && p.time < second + 1) clips.push_back(p.clipName);
    return clips;
  }
};

TEST(StartupText, CountsDownFromTenBeepingOverTheLastFiveThenFightsAndGoes) {
  Countdown c;
  c.countdown.remainSeconds = 3;  // the scene's value counts for nothing
  using Clips = std::vector<std::string>;
  const auto line = [](int sec) { return "Prepare to fight...\nBegins at " + std::to_string(sec) + " seconds."; };
  // The first frame's time is 0.1 s: each second's reading is taken just inside it.
  c.w.frames(1);
  EXPECT_EQ(c.countdown.remainSeconds, 10);
  for (int second = 0; second < 10; ++second) {
    SCOPED_TRACE(second);
    EXPECT_EQ(c.text->text, line(10 - second));
    const int shown = 10 - second;
    Clips expected = second == 0 ? Clips{"prepare"} : Clips{};
    if (shown <= 5) expected.push_back("beep");
    EXPECT_EQ(c.playedIn(second), expected);
    c.w.run(1);
  }
  EXPECT_EQ(c.text->text, "FIGHT!");
  EXPECT_EQ(c.playedIn(10), Clips{"begins"});
  c.w.run(2.8);
  EXPECT_NE(c.w.scene().find("StartupText"), nullptr);
  c.w.run(0.2);
  EXPECT_EQ(c.w.scene().find("StartupText"), nullptr) << "removed 3 s after \"FIGHT!\"";
  const std::vector<std::string> clips = c.w.playedClips();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "beep"), 5);
}

TEST(StartupText, WithoutItsTextOrTheSoundPlayerTheRestStillRuns) {
  Countdown c(false);
  c.sounds.setActive(false);  // the sound player is found among active objects only
  c.w.run(13.1);
  EXPECT_TRUE(c.w.plays().empty());
  EXPECT_EQ(c.w.scene().find("StartupText"), nullptr);
}

}  // namespace
