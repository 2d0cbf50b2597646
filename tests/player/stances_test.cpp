// The stance buttons and the firing stance: which animation set each selects, the speed
// presets, the stand-up buttons and the stance sounds; and the set swap by index.
#include "player/stances.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "player/footstep.h"
#include "player/playermovement.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::jump;
using isledrop::overr;

// The rig's `jump`, the model with its animator and footstep, the overr with six sets, the
// walking component and the two stand-up buttons (hidden).
struct Rig {
  Rig() {
    moves.states = {{"Idle", 1, true}, {"save", 1, false}, {"Jump1", 1, false}, {"D3", 1, true}};
    moves.defaultState = "Idle";
    animator.controller = &moves;
    for (int i = 0; i < 6; ++i) {
      auto& set = w.scene().addAsset<OverrideController>("set" + std::to_string(i));
      set.base = &moves;
      sets.overrideControllers.push_back(&set);
    }
    sets.overrider = &stances;
    steps.audioSource = &model.addComponent<AudioSource>();
    steps.crouch = &w.clip("crouch");
    steps.prone = &w.clip("prone");
    steps.jump = &w.clip("jump");
    crouchnbtn.setActive(false);
    pronenbtn.setActive(false);
    stances.ello = &model;
    stances.hobe = &sets.object();
    stances.playemove = &pm.object();
    stances.crouchnbtn = &crouchnbtn;
    stances.pronenbtn = &pronenbtn;
    w.frames(1);
  }
  // The index of the set the animator plays, or -1 for none of the list.
  int set() const {
    const auto& list = sets.overrideControllers;
    const auto it = std::find(list.begin(), list.end(), animator.overrideController);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  }
  void forceSet(int index) { animator.setOverride(sets.overrideControllers[index]); }
  int plays(const std::string& clip) {
    const auto played = w.playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
  }

  gametest::GameWorld w;
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  SceneObject& model = w.object("ello");
  Animator& animator = model.addComponent<Animator>();
  isledrop::footstep& steps = model.addComponent<isledrop::footstep>();
  overr& sets = w.object("hobe").addComponent<overr>();
  isledrop::PlayerMovement& pm = w.object("mover").addComponent<isledrop::PlayerMovement>();
  SceneObject& crouchnbtn = w.object("crouchn");
  SceneObject& pronenbtn = w.object("pronen");
  jump& stances = w.object("rig").addComponent<jump>();
};

TEST(Stances, CrouchThenStandUp) {
  Rig r;
  r.stances.crouch();
  EXPECT_EQ(r.set(), 0);
  EXPECT_EQ(r.pm.mWalkSpeed, 2);
  EXPECT_EQ(r.pm.mRunSpeed, 2);
  EXPECT_TRUE(r.crouchnbtn.activeSelf());
  EXPECT_TRUE(r.stances.iscrouching);

  r.stances.crouchn();
  EXPECT_EQ(r.set(), 2);
  EXPECT_EQ(r.animator.currentState(), "save");
  EXPECT_EQ(r.pm.mWalkSpeed, 4);
  EXPECT_EQ(r.pm.mRunSpeed, 5);
  EXPECT_FALSE(r.crouchnbtn.activeSelf());
  EXPECT_FALSE(r.stances.iscrouching);
  r.w.frames(1);
  EXPECT_EQ(r.plays("crouch"), 2);
}

TEST(Stances, ProneThenStandUp) {
  Rig r;
  r.stances.prone();
  EXPECT_EQ(r.set(), 1);
  EXPECT_EQ(r.pm.mRunSpeed, 1);
  EXPECT_TRUE(r.pronenbtn.activeSelf());
  EXPECT_TRUE(r.stances.isproning);

  r.stances.pronen();
  EXPECT_EQ(r.set(), 2);
  EXPECT_EQ(r.animator.currentState(), "save");
  EXPECT_EQ(r.pm.mRunSpeed, 5);
  EXPECT_FALSE(r.pronenbtn.activeSelf());
  EXPECT_FALSE(r.stances.isproning);
  r.w.frames(1);
  EXPECT_EQ(r.plays("prone"), 2);
}

// The firing set is put back every frame while the control is held; the standing set comes
// once, on the frame after release.
TEST(Stances, FiringSetWhileHeldAndStandingOnceAfter) {
  Rig r;
  r.stances.firig();
  r.w.frames(1);
  EXPECT_EQ(r.set(), 5);
  r.forceSet(0);
  r.w.frames(1);
  EXPECT_EQ(r.set(), 5) << "set again every frame";

  r.stances.firign();
  EXPECT_EQ(r.set(), 5) << "nothing until the next frame";
  r.w.frames(1);
  EXPECT_EQ(r.set(), 2);
  EXPECT_FALSE(r.stances.atkaa);
  r.forceSet(0);
  r.w.frames(1);
  EXPECT_EQ(r.set(), 0) << "the standing set comes once";
}

TEST(Stances, FiringChangesNothingWhileCrouchingOrProne) {
  for (bool crouching : {true, false}) {
    SCOPED_TRACE(crouching ? "crouching" : "prone");
    Rig r;
    crouching ? r.stances.crouch() : r.stances.prone();
    const int before = r.set();
    r.stances.firig();
    r.w.frames(2);
    r.stances.firign();
    r.w.frames(2);
    EXPECT_EQ(r.set(), before);
  }
}

TEST(Stances, JumpsDancesAndLifts) {
  Rig r;
  r.model.addComponent<CharacterController>();
  r.w.frames(1);
  const float from = r.model.transform().position().y;
  r.stances.jumpup();  // jumpforce 5 over the last frame's 0.1 s
  EXPECT_NEAR(r.model.transform().position().y - from, 0.5f, 1e-3f);

  r.stances.jumps();
  EXPECT_EQ(r.animator.currentState(), "Jump1");
  r.stances.D3();
  EXPECT_EQ(r.animator.currentState(), "D3");
  r.w.frames(1);
  EXPECT_EQ(r.plays("jump"), 1);
}

TEST(Stances, OverrSetOutsideTheListIsIgnored) {
  Rig r;
  r.sets.set(2);
  for (int bad : {-1, 6, 100}) {
    r.sets.set(bad);
    EXPECT_EQ(r.set(), 2) << bad;
  }
}

// Every partner missing: each step that needs one is left undone, the rest still runs.
TEST(Stances, MissingPartnersLeaveTheirStepsUndone) {
  Rig r;
  r.stances.ello = nullptr;
  r.stances.hobe = nullptr;
  r.stances.playemove = nullptr;
  r.stances.crouchnbtn = nullptr;
  r.stances.crouch();
  r.stances.jumps();
  r.stances.jumpup();
  r.stances.firig();
  r.w.frames(1);
  EXPECT_TRUE(r.stances.iscrouching);
  EXPECT_EQ(r.set(), -1);
  EXPECT_EQ(r.pm.mRunSpeed, 3);
  EXPECT_TRUE(r.w.playedClips().empty());
}

}  // namespace
