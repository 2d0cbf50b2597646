// The first landing's hand-over to the ground controls, the stylish fall from a height with
// its landing roll, and leaning.
#include "player/moves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "player/playermovement.h"
#include "player/stances.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::roll;

// "remy" (the model: controller, animator, sound board) just above a floor, with `roll` at its
// feet, the sky-drop objects shown, the ground controls hidden, the sets and walking component.
struct Landing {
  // Everything is wired before any frame runs, so the components find their partners on their
  // first frame. The body runs after the member initializers, which have already created the
  // objects.
  Landing() {
    auto& floor = w.object("Floor").addComponent<BoxCollider>();
    floor.size = {400, 1, 400};
    // The box is one unit thick, so a centre at -0.5 puts its top face at y = 0.
    floor.transform().localPosition = {0, -0.5f, 0};
    man.transform().localPosition = {0, 1.2f, 0};
    man.addComponent<CharacterController>();
    // Each entry is a name, a length and whether it loops. "stylefall" loops, so it lasts until
    // another state is played.
    moves.states = {{"Idle", 1, true}, {"roll", 1, false}, {"stylefall", 1, true}};
    moves.defaultState = "Idle";
    animator.controller = &moves;
    standing.base = &moves;
    // Only index 2 holds a set. A hand-over that picked another index could not end with
    // `standing` on the animator.
    for (int i = 0; i < 6; ++i) sets.overrideControllers.push_back(i == 2 ? &standing : nullptr);
    sets.overrider = &stances;
    stances.animator = &animator;
    // Starts true so that the hand-over's change to false can be seen.
    pm.freecam = true;
    pm.animator = &animator;
    r.man = &man;
    r.emni = &sets.object();
    r.player = &pm.object();
    // One object per field, in table order, so objects[i] belongs to entry i of sceneryFields().
    // The first test pairs them by that index.
    for (auto [field, shown] : sceneryFields()) {
      std::string name = "o";  // appended, not "o" + ...: GCC 12 warns falsely (-Wrestrict) on that
      name += std::to_string(objects.size());
      SceneObject& o = w.object(name);
      o.setActive(shown);
      r.*field = &o;
      objects.push_back(&o);
    }
  }
  using Field = Ref<SceneObject> roll::*;
  // The objects the first landing switches, with how each starts: the sky drop's shown.
  static std::vector<std::pair<Field, bool>> sceneryFields() {
    // The flag is the state before landing, and the landing must flip each one. A new entry here
    // is wired and checked without further code.
    std::vector<std::pair<Field, bool>> f = {
        {&roll::maincamera, false}, {&roll::para, true},     {&roll::dc, true},          {&roll::cube, true},
        {&roll::pc, true},          {&roll::airdrop, false}, {&roll::enemycomer, false}, {&roll::paraspbtn, true}};
    for (Field control :
         {&roll::dancebtn, &roll::crouchb, &roll::proneb, &roll::jumpbtn, &roll::scb, &roll::dancebtn1, &roll::crouchb1,
          &roll::proneb1, &roll::jumpbtn1, &roll::scb1, &roll::healthbarcan, &roll::extrar})
      f.push_back({control, false});
    return f;
  }
  // Moves the controller down by `step` each frame for `n` frames, noting the states played.
  void fall(int n, float step = 0.3f) {
    // The move comes before the frame so that the frame's updates see the new position, and the
    // state is noted after them. With the default step, 30 frames cover 9 units, more than the
    // highest drop tested.
    for (int i = 0; i < n; ++i) {
      man.getComponent<CharacterController>()->move({0, -step, 0});
      w.frames(1);
      seen.push_back(animator.currentState());
    }
  }
  bool saw(const std::string& state) const { return std::find(seen.begin(), seen.end(), state) != seen.end(); }
  // Counts over the world's whole play log, so the first landing's sound stays in later totals.
  int landSounds() {
    const auto played = w.playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "land"));
  }
  // Raises the model to `height` above the 1.08 base. The sync hands the written position to
  // physics before the next move or ground query.
  void teleportUp(float height) {
    man.transform().localPosition = {0, 1.08f + height, 0};
    Physics::world(w.scene()).syncTransforms();
  }

  // Members are initialized in the order declared: the world comes first because the rest is
  // created in it, and `man` must precede the animator and the feet.
  gametest::GameWorld w;
  isledrop::soundfilesmanage& board = w.remyBoard();
  SceneObject& man = board.object();
  Animator& animator = man.addComponent<Animator>();
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  OverrideController& standing = w.scene().addAsset<OverrideController>("standing");
  isledrop::jump& stances = w.object("rig").addComponent<isledrop::jump>();
  isledrop::overr& sets = w.object("emni").addComponent<isledrop::overr>();
  isledrop::PlayerMovement& pm = w.object("mover").addComponent<isledrop::PlayerMovement>();
  // The feet are a child of the model, so they move with it. The lambda places them before `roll`
  // is added, so the component never exists at the wrong height.
  roll& r = [this]() -> roll& {
    SceneObject& feet = w.object("feet", &man);
    feet.transform().localPosition = {0, -1, 0};
    return feet.addComponent<roll>();
  }();
  std::vector<SceneObject*> objects;
  std::vector<std::string> seen;
};

// The model starts at 1.2, so a single step of 0.3 brings it to the floor and one frame does the
// whole hand-over.
TEST(Roll, FirstLandingHandsOverToTheGroundControls) {
  Landing t;
  t.fall(1);
  // The fixture never sets `cc`, so this shows that roll found the controller itself.
  EXPECT_TRUE(t.r.cc.get() == t.man.getComponent<CharacterController>());
  ASSERT_FALSE(t.r.firstland);
  EXPECT_EQ(t.animator.currentState(), "roll");
  const auto fields = Landing::sceneryFields();
  // Unequal to the starting flag means switched: what was shown is hidden and what was hidden is
  // shown.
  for (size_t i = 0; i < fields.size(); ++i) EXPECT_NE(t.objects[i]->activeSelf(), fields[i].second) << i;
  EXPECT_TRUE(t.animator.overrideController == &t.standing);
  EXPECT_EQ(t.pm.mWalkSpeed, 4);
  EXPECT_EQ(t.pm.mRunSpeed, 5);
  EXPECT_FALSE(t.pm.freecam);
  EXPECT_TRUE(t.animator.applyRootMotion);
  EXPECT_EQ(t.landSounds(), 1);
  t.fall(3);
  EXPECT_EQ(t.landSounds(), 1) << "the first landing runs once";
}

// The heights lie on either side of the two-unit limit: 1.5 keeps the ground in reach, 5 does not.
TEST(Roll, OnlyADropWithNoGroundWithinTwoUnitsIsAStylishFall) {
  struct Case {
    float height;
    bool stylish;
  };
  for (Case c : {Case{1.5f, false}, Case{5, true}}) {
    SCOPED_TRACE(c.height);
    Landing t;
    // Uses up the first landing, which leaves "roll" playing. "Idle" is then put back so that a
    // "roll" at the end can come only from the second landing.
    t.fall(1);
    t.animator.play("Idle");
    t.teleportUp(c.height);
    t.seen.clear();
    t.fall(30);
    ASSERT_TRUE(t.man.getComponent<CharacterController>()->isGrounded());
    EXPECT_EQ(t.saw("stylefall"), c.stylish);
    EXPECT_EQ(t.animator.currentState(), c.stylish ? "roll" : "Idle");
    EXPECT_FALSE(t.r.algaflying);
    // One sound belongs to the first landing, so a stylish fall brings the total to two and a
    // plain one leaves it at one.
    EXPECT_EQ(t.landSounds(), c.stylish ? 2 : 1);
  }
}

TEST(Roll, BeforeTheFirstLandingAFallIsNotStylish) {
  Landing t;
  t.teleportUp(5);
  // Three steps of 0.05 lower the model by only 0.15 from 5 units up, so it is still in the air
  // and the first landing is unspent.
  t.fall(3, 0.05f);
  EXPECT_FALSE(t.saw("stylefall"));
  EXPECT_TRUE(t.r.firstland);
}

// Rolls add up on the rig; the flags keep the sum at -25, 0 or +25 (plus normalp once back).
TEST(Peek, LeaningSums) {
  struct Case {
    const char* moves;  // r right, l left, n neutral
    float normalp;
    float roll;
  };
  // "rl" goes to -25 and then by +50 to 25, while the second r of "rr" adds nothing. "ln" takes
  // the 25 back and adds 7; "nn" has no lean to undo and adds 3 twice.
  const Case cases[] = {
      {"rr", 0, -25}, {"rl", 0, 25}, {"ln", 7, 7}, {"lr", 0, -25},
      {"ll", 0, 25},  {"rn", 0, 0},  {"nn", 3, 6}, {"rln", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    gametest::GameWorld w;
    auto& p = w.object("rig").addComponent<isledrop::peeki>();
    p.normalp = c.normalp;
    for (const char* m = c.moves; *m; ++m) *m == 'r' ? p.rigtpeek() : *m == 'l' ? p.lefttpeek() : p.norpeek();
    float z = p.transform().eulerAngles().z;
    // Euler angles come back in 0 to 360, so a roll of -25 reads as 335 and is brought back to the
    // signed range.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, c.roll, 1e-3f);
  }
}

}  // namespace
