/*
 * Plays the game's own scene files through their buttons, so that object paths, button bindings
 * and components are tested together. A Game installs the build list, loads one scene and runs an
 * empty frame to make it current. The tests then tap buttons by path, run frames and look objects
 * up again by path, since a tap can replace the whole scene.
 */
#include <gtest/gtest.h>

#include "app/register.h"
#include "platform/ads/local_ad_service.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"
#include "tests/menus/scratch_profile.h"

namespace {

using namespace engine;

// The game's build list from the checkout, with one of its scenes playing. Everything the
// command can load is registered, since the menu goes on to the match.
struct Game {
  explicit Game(const std::string& scene) : store(menustest::scratchProfile()) {
    app::registerTypes();
    // Set before the scene loads, so its components find the store from their first frame on.
    runtime.profile = &store;
    installBuildList(runtime, loadBuildList(std::filesystem::path(ISLEDROP_SOURCE_DIR) / "scenes" / "game.yaml"));
    EXPECT_TRUE(runtime.loadScene(scene));
    runtime.frame(0);  // the change comes at the end of the frame
  }
  Scene& scene() { return *runtime.scene(); }
  SceneObject& at(std::string_view path) {
    SceneObject* o = scene().findPath(path);
    // Throwing ends the test with the path in the message, where a null would crash it without a
    // word.
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  void tap(std::string_view button) {
    Button* b = at(button).getComponent<Button>();
    // A failed ASSERT leaves only tap; the test that called it carries on.
    ASSERT_NE(b, nullptr) << button;
    b->press();
    b->release();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime.frame(1.0f / 60);
  }

  Runtime runtime;
  ProfileStore store;
};

TEST(MenuScene, ItsButtonsWriteTheSettingsAndPlayGoesOnToTheMatch) {
  Game g("menu");
  g.frames(1);
  EXPECT_EQ(g.runtime.time().targetFrameRate, 60);
  g.tap("UI/MainMenu/Settings");
  EXPECT_TRUE(g.at("UI/SettingsPanel").activeSelf() && g.at("UI/DifficultyPanel").activeSelf());
  g.tap("UI/SettingsPanel/Low");
  EXPECT_EQ(g.runtime.time().qualityLevel, 0);
  g.tap("UI/SettingsPanel/High");
  EXPECT_EQ(g.runtime.time().qualityLevel, 4);
  g.tap("UI/DifficultyPanel/Hard");
  EXPECT_EQ(g.store.getString("helicopter"), "hard");
  g.tap("UI/SettingsPanel/Back");
  EXPECT_FALSE(g.at("UI/SettingsPanel").activeSelf() || g.at("UI/DifficultyPanel").activeSelf());
  g.tap("UI/MainMenu/RateUs");
  EXPECT_TRUE(g.at("UI/RateUsBoard").activeSelf());
  g.tap("UI/RateUsBoard/OK");
  EXPECT_FALSE(g.at("UI/RateUsBoard").activeSelf());
  g.tap("UI/MainMenu/Fire");
  EXPECT_EQ(g.at("Showpiece").getComponent<Animator>()->currentState(), "fire");

  g.at("Device").sendMessage("goOffline");
  g.frames(1);
  EXPECT_TRUE(g.at("UI/NoInternet").activeSelf());
  g.at("Device").sendMessage("goOnline");
  g.frames(1);
  EXPECT_FALSE(g.at("UI/NoInternet").activeSelf());

  // Play comes last because it replaces the menu, and none of the lookups above would then refer
  // to the scene being tested.
  g.tap("UI/MainMenu/Play");
  EXPECT_EQ(g.scene().name(), "START");
}

TEST(CompletedScene, TheReviveButtonBringsRemyBackAfterTheWatchedVideo) {
  Game g("COMPLETED");
  g.frames(2);
  EXPECT_TRUE(g.at("UI/LoseScreen").activeSelf());
  // This plain pointer is kept across the frames below, which works because a revive stays in the
  // same scene with the same object.
  auto* health = g.at("remy").getComponent<isledrop::playerhealth>();
  g.tap("UI/LoseScreen/Revive");
  // 180 frames of 1/60 s, so the ad has 3 s in which to load, play and pay its reward.
  g.frames(3 * 60);
  EXPECT_FALSE(g.at("UI/LoseScreen").activeSelf());
  EXPECT_FLOAT_EQ(health->health, 100);
  EXPECT_EQ(g.at("Ads").getComponent<LocalAdService>()->shows, 1);
}

TEST(CompletedScene, TheLoseScreenGoesOnToTheMenuOrAgain) {
  const struct {
    const char* button;
    const char* next;
  } cases[] = {
      {"UI/LoseScreen/Menu", "menu"}, {"UI/LoseScreen/Replay", "COMPLETED"}, {"UI/LoseScreen/Battle", "START"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // A new Game for each button, since the tap before it has left the scene.
    Game g("COMPLETED");
    g.frames(2);
    g.tap(c.button);
    EXPECT_EQ(g.scene().name(), c.next);
    // After Replay the name is "COMPLETED" as before, so only the lowered lose screen tells that
    // the scene was made anew. findPath is asked first because at() throws when a scene has no
    // such object.
    EXPECT_FALSE(g.scene().findPath("UI/LoseScreen") && g.at("UI/LoseScreen").activeSelf());  // a fresh scene
  }
}

}  // namespace
