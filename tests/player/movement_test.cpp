// Walking under the joystick, turning toward the camera with and without the free look,
// gravity, the presets and switches, and the sprint button.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "player/playermovement.h"
#include "tests/support/game_world.h"
#include "weapons/firing.h"

namespace {

using namespace engine;
using isledrop::PlayerMovement;

// "remy" standing on a wide floor, facing +Z, with a joystick, a camera, its animator and
// model, a kinematic body on the controller and the fire logic's flag.
struct Walker {
  // Runs after the members below are initialised, so it only connects them. The closing frame
  // means each test begins with a controller that has already started.
  Walker() {
    auto& floor = w.object("Floor").addComponent<BoxCollider>();
    floor.size = {400, 1, 400};
    floor.transform().localPosition = {0, -0.5f, 0};
    remy.transform().localPosition = {0, 1.08f, 0};  // feet a skin width above the floor
    remy.addComponent<CharacterController>();
    remy.addComponent<Rigidbody>().isKinematic = true;
    camera.tag = "MainCamera";
    camera.addComponent<Camera>();
    moves.states = {{"Idle", 1, true}, {"jhang", 1, true}, {"runfr", 1, true}, {"save", 1, false}};
    moves.defaultState = "Idle";
    model.controller = &moves;
    pm.mJoystick = &stick;
    // Two animators play different parts: params, on remy, receives the movement parameters, while
    // model, on the child object, plays the named states.
    pm.mAnimator = &params;
    pm.animator = &params;
    pm.player = &model.object();
    pm.animhik = &fire.object();
    pm.normalspeed();
    w.frames(1);  // start: the controller is taken
  }
  Vec3 position() const { return remy.transform().position(); }
  float yaw() const { return remy.transform().eulerAngles().y; }
  void face(float degrees) { remy.transform().setEulerAngles({0, degrees, 0}); }

  // Declared first because the other members are created from it during initialisation.
  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  Joystick& stick = w.object("Joystick").addComponent<Joystick>();
  SceneObject& camera = w.object("Main Camera");
  Animator& params = remy.addComponent<Animator>();
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  Animator& model = w.object("model", &remy).addComponent<Animator>();
  isledrop::Firing& fire = w.object("hands").addComponent<isledrop::Firing>();
  PlayerMovement& pm = remy.addComponent<PlayerMovement>();
};

// Two moves run in a frame, each worth 5 units per second here. The first follows forward input
// alone; the second needs mAnimator and, in camera mode, takes sideways input as well. So {0, 1}
// gives 5 + 5 = 10, {1, 0} gives 0 + 5 = 5, and without the animator only the first part is left.
TEST(PlayerMovement, ForwardInputCoversTwiceTheGroundOfSidewaysInput) {
  struct Case {
    const char* name;
    bool cameraRelative, animator;
    Vec2 input;
    Vec3 perSecond;
  };
  const Case cases[] = {
      {"camera forward", true, true, {0, 1}, {0, 0, 10}},
      {"camera sideways", true, true, {1, 0}, {5, 0, 0}},
      {"camera backward", true, true, {0, -1}, {0, 0, -10}},
      {"tank forward", false, true, {0, 1}, {0, 0, 10}},
      {"tank sideways only turns", false, true, {1, 0}, {0, 0, 0}},
      {"no animator: the first move only", true, false, {0, 1}, {0, 0, 5}},
      {"no animator, sideways", true, false, {1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walker t;
    t.pm.mFollowCameraForward = c.cameraRelative;
    // Clears mAnimator only; the animator field still points to params.
    if (!c.animator) t.pm.mAnimator = nullptr;
    t.stick.set(c.input);
    const Vec3 from = t.position();
    t.w.run(1);
    const Vec3 moved = t.position() - from;
    EXPECT_NEAR(moved.x, c.perSecond.x, 0.05f);
    EXPECT_NEAR(moved.y, 0, 0.01f) << "stays on the floor";
    EXPECT_NEAR(moved.z, c.perSecond.z, 0.05f);
    if (c.animator) {
      // In tank mode sideways input goes into turning, so PosX stays 0 even with the stick fully
      // over.
      EXPECT_FLOAT_EQ(t.params.getFloat(Name("PosX")), c.cameraRelative ? c.input.x : 0);
      EXPECT_FLOAT_EQ(t.params.getFloat(Name("PosZ")), c.input.y);
    }
  }
}

TEST(PlayerMovement, TankModeTurnsBySidewaysInput) {
  Walker t;
  t.stick.set({-0.5f, 0});
  t.w.run(1);
  // Half input to the left turns 25 degrees in a second. Yaw reads back between 0 and 360, so the
  // result is 335 and not -25.
  EXPECT_NEAR(t.yaw(), 360 - 25, 0.01f);
}

TEST(PlayerMovement, AnIdleStickSwingsRoundToTheCameraUnlessTheFreeLookIsHeld) {
  Walker t;
  t.pm.mFollowCameraForward = true;
  t.camera.transform().setEulerAngles({10, 90, 0});  // only the heading counts
  // Frames last 0.1 s, so each turns 20 degrees and three reach 60. Two more would make 100, but
  // the turn stops at the camera's 90.
  t.w.frames(3);
  EXPECT_NEAR(t.yaw(), 60, 0.01f) << "200 degrees per second";
  t.w.frames(2);
  EXPECT_NEAR(t.yaw(), 90, 0.01f) << "and no further";
  EXPECT_NEAR(t.remy.transform().eulerAngles().x, 0, 0.01f);
  EXPECT_FALSE(t.pm.animhikk);

  t.pm.PointerDown();
  t.w.frames(1);  // the threshold rises after this frame's move
  // The heading is put back after that frame, since it still turned the body.
  t.face(0);
  t.w.frames(3);
  EXPECT_NEAR(t.yaw(), 0, 0.01f) << "held: no turn";

  t.pm.PointerUp();
  t.w.frames(1);
  EXPECT_NEAR(t.yaw(), 20, 0.01f) << "released: turning again at once";
}

TEST(PlayerMovement, TurningAndTheMovingFlagHaveTheirOwnBounds) {
  struct Case {
    const char* name;
    bool freeLook;
    float hoyeja;
    Vec2 input;
    bool turns, moving;
  };
  // The held free look raises the input needed to turn: 0.05 is too little and 0.1 is enough. The
  // moving flag has bounds of its own: a slight push back or left sets it, a slight push right
  // does not. In these rows a hoyeja of 1 makes leftward input count for neither.
  const Case cases[] = {
      {"idle", false, 0, {0, 0}, true, false},
      {"idle, held", true, 0, {0, 0}, false, false},
      {"slightly back, held", true, 0, {0, -0.05f}, false, true},
      {"back, held", true, 0, {0, -0.2f}, true, true},
      {"slightly right, held", true, 0, {0.05f, 0}, false, false},
      {"right, held", true, 0, {0.1f, 0}, true, true},
      {"slightly left, held", true, 0, {-0.05f, 0}, false, true},
      {"left, held", true, 0, {-0.5f, 0}, true, true},
      {"left with hoyeja, held", true, 1, {-0.5f, 0}, false, false},
      {"slightly left with hoyeja", false, 1, {-0.05f, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walker t;
    t.pm.mFollowCameraForward = true;
    t.pm.hoyeja = c.hoyeja;
    t.camera.transform().setEulerAngles({0, 90, 0});
    if (c.freeLook) {
      t.pm.PointerDown();
      t.w.frames(1);
    }
    t.face(0);
    // Starts as the opposite of the expected value, so the check below passes only if the frame
    // really wrote the flag.
    t.fire.animhik = !c.moving;
    t.stick.set(c.input);
    t.w.frames(1);
    // The camera is 90 degrees away and one frame covers 20, so a turning case ends at 20 and the
    // others stay at 0.
    EXPECT_NEAR(t.yaw(), c.turns ? 20 : 0, 0.01f);
    EXPECT_EQ(t.pm.animhikk, c.moving);
    EXPECT_EQ(t.fire.animhik, c.moving);
  }
}

TEST(PlayerMovement, MissingPartsEndTheFrameWhereTheyAreNeeded) {
  struct Case {
    const char* name;
    bool joystick, camera, firing, body;
    bool walks, falls, drags;
  };
  // A missing joystick, camera or fire logic ends the frame before walking, gravity and drag. The
  // rigid body is needed later, so without it the player still walks and falls and only the drag
  // is left unset.
  const Case cases[] = {
      {"no joystick", false, true, true, true, false, false, false},
      {"no camera", true, false, true, true, false, false, false},
      {"no fire logic", true, true, false, true, false, false, false},
      {"no rigid body", true, true, true, false, true, true, false},
      {"everything", true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walker t;
    t.pm.mFollowCameraForward = true;
    t.pm.gra = 3;
    if (!c.joystick) t.pm.mJoystick = nullptr;
    // The camera is found by its tag, so changing the tag takes it away. The constructor has
    // already run a frame with the tag set, so a camera remembered from then would fail this row.
    if (!c.camera) t.camera.tag = "Untagged";
    if (!c.firing) t.pm.animhik = nullptr;
    if (!c.body) t.remy.getComponent<Rigidbody>()->setEnabled(false);
    // Lifted off the floor, because on the ground the fall speed would be zero in each case and
    // prove nothing.
    t.remy.transform().localPosition.y = 5;
    t.stick.set({0, 1});
    t.w.frames(5);
    // Half a second at 10 units per second covers about 5 units, far past the bound of 1.
    EXPECT_EQ(t.position().z > 1, c.walks);
    EXPECT_EQ(t.pm.mVelocity.y < 0, c.falls);
    EXPECT_EQ(t.remy.getComponent<Rigidbody>()->drag, c.drags ? 3 : 0);
  }
}

TEST(PlayerMovement, GravityHasNoTerminalSpeedAndStopsOnTheGround) {
  Walker t;
  t.remy.transform().localPosition.y = 40;
  // This extra frame counts as falling time: 0.1 s + 1 s at 2 per second squared gives -2.2, and
  // two more seconds give -6.2.
  t.w.frames(1);
  t.w.run(1);
  EXPECT_NEAR(t.pm.mVelocity.y, -2.2f, 1e-4f) << "2 per second, from the first frame";
  t.w.run(2);
  EXPECT_NEAR(t.pm.mVelocity.y, -6.2f, 1e-4f);
  t.w.run(5);  // the fall covers t² units: the ground is reached near 6.3 s
  EXPECT_EQ(t.pm.mVelocity.y, 0);
  EXPECT_TRUE(t.remy.getComponent<CharacterController>()->isGrounded());
  EXPECT_NEAR(t.position().y, 1.08f, 0.02f);
}

TEST(PlayerMovement, PresetsAndParachuteSwitches) {
  struct Case {
    const char* op;
    float walk, run;
  };
  const Case presets[] = {{"crouchspeed", 2, 2}, {"pronespeed", 1, 1},  {"normalspeed", 4, 5},
                          {"divespeed", 18, 20}, {"paraspeed", 10, 12}, {"hokenere", 10, 3}};
  for (const Case& c : presets) {
    SCOPED_TRACE(c.op);
    Walker t;
    // These starting speeds show which fields a preset writes. hokenere is expected to leave the
    // run speed at this 3 and to change the walk speed only.
    t.pm.mWalkSpeed = 1.5f;
    t.pm.mRunSpeed = 3;
    // Sent by name, so this also checks that each preset is registered as an operation.
    t.pm.sendMessage(Name(c.op));
    EXPECT_EQ(t.pm.mWalkSpeed, c.walk);
    EXPECT_EQ(t.pm.mRunSpeed, c.run);
  }

  Walker t;
  SceneObject& trigger = t.w.object("paratrig");
  SceneObject& deploy = t.w.object("paradebtn");
  SceneObject& sprintButton = t.w.object("parasprbtn");
  // Hidden beforehand so that hoyegel has something to show; the other two objects start visible
  // and must end up hidden.
  sprintButton.setActive(false);
  t.pm.paratrig = &trigger;
  t.pm.paradebtn = &deploy;
  t.pm.parasprbtn = &sprintButton;
  t.pm.gra = 4;
  t.params.applyRootMotion = true;
  // Takes effect within the call, with no frame in between: gra is copied to the body's drag and
  // root motion goes off.
  t.pm.paraspeed();
  EXPECT_EQ(t.remy.getComponent<Rigidbody>()->drag, 4);
  EXPECT_FALSE(t.params.applyRootMotion);
  t.pm.hoyegele();
  EXPECT_TRUE(t.params.applyRootMotion);
  t.pm.hoyegel();
  EXPECT_FALSE(t.params.applyRootMotion);
  EXPECT_EQ(t.model.currentState(), "jhang");
  EXPECT_FALSE(trigger.activeSelf());
  EXPECT_FALSE(deploy.activeSelf());
  EXPECT_TRUE(sprintButton.activeSelf());
}

TEST(Sprint, HeldItRunsAheadOnTopOfTheJoystickAndReleasedItPlaysSave) {
  Walker t;
  auto& sprint = t.remy.addComponent<isledrop::script>();
  sprint.man = &t.model.object();
  SceneObject& shown = t.w.object("btn");
  shown.setActive(false);
  sprint.btn = &shown;
  // The on-screen button's press and release are the sprint's.
  auto& button = t.w.object("SprintButton").addComponent<Button>();
  button.onPress = {{&sprint, Name("PointerDown"), {}}};
  button.onRelease = {{&sprint, Name("PointerUp"), {}}};
  t.w.frames(1);

  t.stick.set({0, 1});
  button.press();
  const Vec3 from = t.position();
  t.w.run(1);
  // The sprint adds 12.5 units per second to the 10 that full forward input gives, so the two
  // movements sum instead of one replacing the other.
  EXPECT_NEAR(t.position().z - from.z, 12.5f + 10, 0.05f);
  EXPECT_EQ(t.model.currentState(), "runfr");
  EXPECT_TRUE(shown.activeSelf());

  button.release();
  t.w.frames(1);
  EXPECT_EQ(t.model.currentState(), "save");
  // Puts the model back in another state, so a release handled again in the next three frames
  // would show as "save".
  t.model.play("Idle");
  t.w.frames(3);
  EXPECT_EQ(t.model.currentState(), "Idle") << "save is played once, not every frame";
}

}  // namespace
