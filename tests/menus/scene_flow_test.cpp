/*
 * Drives the menu's scene buttons, the cover at match start and the frame-rate component in small
 * worlds built in code, without the game's scene files. The button tests send operations by name
 * and see which scene plays after one frame. The match tests put a difficulty in a scratch profile
 * store, run frames and then look at the label, the helicopter and the cover.
 */
#include <gtest/gtest.h>

#include "menus/fpsfixer.h"
#include "menus/loadingafter2sec.h"
#include "menus/loadscene.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"
#include "tests/menus/scratch_profile.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::loadscene;

// Scenes come from a factory that makes them empty, named as asked.
void useBuildList(Runtime& runtime, std::vector<std::string> names) {
  runtime.setBuildList(std::move(names),
                       [](Runtime& rt, const std::string& name) { return std::make_unique<Scene>(rt, name); });
}

TEST(SceneButtons, LoadTheirSceneAndCoverOnlyAChangeThatIsComing) {
  // Play goes to the scene after the current one in this list: from "menu" at index 1 to "START"
  // at index 2. "STARTLITE" stands last and "test" is not listed, so from either there is nowhere
  // to go.
  const std::vector<std::string> flow = {"COMPLETED", "menu", "START", "STARTLITE"};
  const struct {
    const char* op;
    const char* current;
    std::vector<std::string> list;
    const char* next;  // the scene playing after the frame
    bool covered;
  } cases[] = {
      {"Play", "menu", flow, "START", true},
      {"Play", "COMPLETED", flow, "menu", true},
      {"starts", "COMPLETED", flow, "START", true},
      {"startslite", "menu", flow, "STARTLITE", true},
      {"Replay", "menu", flow, "COMPLETED", false},  // no cover, even on success
      {"home", "menu", flow, "menu", false},
      // Nothing to load: no change, and no cover left up for good.
      {"Play", "STARTLITE", flow, "STARTLITE", false},
      {"Play", "test", flow, "test", false},
      {"starts", "menu", {"COMPLETED", "menu"}, "menu", false},
      {"Replay", "menu", {"menu", "START"}, "menu", false},
  };
  gametest::registerGameTypes();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " in " + c.current);
    Runtime runtime;
    useBuildList(runtime, c.list);
    // Set directly rather than loaded, which lets a case play "test" although the build list does
    // not hold it.
    runtime.setScene(std::make_unique<Scene>(runtime, c.current));
    SceneObject& cover = runtime.scene()->createObject("LoadingCover");
    cover.setActive(false);
    auto& buttons = runtime.scene()->createObject("Menu").addComponent<loadscene>();
    buttons.loadscreen = &cover;

    buttons.sendMessage(c.op);
    // Checked before the frame runs: the cover has to be up at once, and the frame may replace the
    // scene that owns it.
    EXPECT_EQ(cover.activeSelf(), c.covered);
    runtime.frame(0.1f);
    EXPECT_EQ(runtime.scene()->name(), c.next);
  }
}

TEST(SceneButtons, FirePlaysOnTheShowpieceAndAnEmptyOneIsSkipped) {
  gametest::GameWorld w;
  auto& buttons = w.object("Menu").addComponent<loadscene>();
  // With `sh` still empty this call must simply return.
  buttons.fire();  // no showpiece yet
  AnimatorController& poses = w.scene().addAsset<AnimatorController>("poses");
  poses.states = {{"idle", 1, true}, {"fire", 0.8f, false}};
  auto& animator = w.object("Showpiece").addComponent<Animator>();
  animator.controller = &poses;
  buttons.sh = &animator.object();
  // One frame puts the animator in "idle", the first state, so the "fire" found below can only
  // come from the button.
  w.frames(1);
  buttons.fire();
  EXPECT_EQ(animator.currentState(), "fire");
}

// The loading cover at match start, with the difficulty from the profile store.
struct MatchStart {
  explicit MatchStart(const std::optional<std::string>& difficulty) : store(menustest::scratchProfile()) {
    if (difficulty) store.setString("helicopter", *difficulty);
    // The runtime gets the address of a member, so a MatchStart has to stay where it was built.
    w.runtime.profile = &store;
    timer = &w.object("LoadingTimer").addComponent<isledrop::loadingafter2sec>();
    timer->loadingscr = &w.object("LoadingCover");
    timer->hardoreasy = &w.widget<Text>("UI/Difficulty");
    timer->helicop = &w.object("Helicopter");
    timer->helicop->setActive(false);
  }
  gametest::GameWorld w;
  ProfileStore store;
  isledrop::loadingafter2sec* timer;
};

TEST(MatchStart, OnlyAStoredHardBringsTheHelicopterIn) {
  // The stored text must match exactly, case included: "Hard" keeps the helicopter out just as
  // "easy" and an absent key do, though the label still shows it as stored.
  const struct {
    std::optional<std::string> stored;
    bool helicopter;
  } cases[] = {{std::nullopt, false}, {"easy", false}, {"hard", true}, {"Hard", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    MatchStart m(c.stored);
    Ref<Text> difficulty = m.timer->hardoreasy;
    Ref<SceneObject> helicopter = m.timer->helicop;
    m.w.frames(1);
    EXPECT_EQ(difficulty->text, c.stored.value_or(""));
    EXPECT_EQ(helicopter->activeSelf(), c.helicopter);
  }
}

TEST(MatchStart, TheCoverLiftsWhenTheTimeIsUpAndTheTimerGoesWithIt) {
  for (const float dt : {0.5f, 3.0f}) {  // a first frame longer than the wait lifts it at once
    SCOPED_TRACE(dt);
    MatchStart m("easy");
    // Taken as Refs beforehand, because `m.timer` is a plain pointer to a component that goes away
    // with its object. A Ref turns false once its object is gone.
    Ref<SceneObject> cover = m.timer->loadingscr;
    Ref<SceneObject> timer = &m.timer->object();
    // The wait is 2 s. At 0.5 s a frame the cover is still up after three frames (1.5 s) and lifts
    // on the fourth; a single 3 s frame passes the wait at once, so no frame runs before the first
    // check.
    const int framesToLift = dt < 2 ? 4 : 1;
    m.w.frames(framesToLift - 1, dt);
    EXPECT_TRUE(cover->activeSelf());
    m.w.frames(1, dt);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FALSE(timer);
  }
}

TEST(MatchStart, WithoutAProfileStoreTheDifficultyReadsEmpty) {
  gametest::GameWorld w;
  auto& timer = w.object("LoadingTimer").addComponent<isledrop::loadingafter2sec>();
  timer.hardoreasy = &w.widget<Text>("UI/Difficulty");
  // Old text in the label, so that an empty one afterwards proves it was written and not just left
  // alone.
  timer.hardoreasy->text = "stale";
  w.frames(1);
  EXPECT_EQ(timer.hardoreasy->text, "");
}

TEST(FrameRate, VerticalSyncGoesOffAndTheTargetIsHeldEveryFrame) {
  gametest::GameWorld w;
  w.runtime.time().vSyncCount = 1;
  auto& fixer = w.object("FrameRate").addComponent<isledrop::fpsfixer>();
  w.frames(1);
  EXPECT_EQ(w.runtime.time().vSyncCount, 0);
  EXPECT_EQ(w.runtime.time().targetFrameRate, 60);
  // Both the runtime's target and the component's own value change between frames. Only a
  // component that writes `targetfps` again on the next frame turns the 30 into 45.
  w.runtime.time().targetFrameRate = 30;
  fixer.targetfps = 45;
  w.frames(1);
  EXPECT_EQ(w.runtime.time().targetFrameRate, 45);
}

}  // namespace
