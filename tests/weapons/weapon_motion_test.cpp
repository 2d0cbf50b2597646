// The held weapon's motion (bob, sway, the camera shake of a shot) and the guns' sound hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "core/sound_manager.h"
#include "platform/physics/physics.h"
#include "platform/vehicles/first_person_controller.h"
#include "tests/support/game_world.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/camshake.h"
#include "weapons/firing.h"
#include "weapons/weapon_bob.h"
#include "weapons/weapon_sounds.h"
#include "weapons/weapon_sway.h"

namespace {

using namespace engine;

// A first-person body standing still on a floor (it walks at no speed, so the axes only say
// that it walks), holding a gun whose bob reads the body's flags. The rest is at (0.2, -0.1).
struct Walk : weapontest::Registered {
  gametest::GameWorld w;
  SceneObject& body = w.object("Player");
  FirstPersonController& controller = body.addComponent<FirstPersonController>();
  SceneObject& gun = w.object("Gun", &body);
  isledrop::WeaponBob& bob = gun.addComponent<isledrop::WeaponBob>();

  // The floor's top lies at y = 0, since the box is 1 high and centred at -0.5. The default height
  // puts the body just above it, so two frames are enough to land; a large height leaves it in the
  // air.
  explicit Walk(float height = 0.08f) {
    w.object("Floor").addComponent<BoxCollider>().size = {20, 1, 20};
    w.scene().find("Floor")->transform().localPosition = {0, -0.5f, 0};
    body.transform().localPosition = {0, height, 0};
    body.addComponent<CharacterController>().center = {0, 1, 0};
    controller.walkSpeed = controller.runSpeed = 0;
    gun.transform().localPosition = {0.2f, -0.1f, 0.4f};
    bob.controller = &controller;
    w.frames(2, 0.02f);  // started and standing
  }
  // Both inputs are written on each call and stay set over the following frames, so walk(0) also
  // releases the run key.
  void walk(float v, bool running = false) {
    w.runtime.input().setAxis(Name("Vertical"), v);
    w.runtime.input().setHeld(Name("LeftShift"), running);
  }
  Vec3 at() const { return gun.transform().localPosition; }
};

// The position follows the phase as it was before the frame; the phase then advances by the step.
// At phase 1 while walking, x is 0.2 + 0.15 × 0.841 = 0.326 and y is -0.1 - 0.3 × 0.841 = -0.352.
// Running makes both swings 1.5 times as wide.
TEST(WeaponBob, OnTheGroundTheSwingFollowsThePhaseAndIsWiderAndFasterWhileRunning) {
  const struct {
    bool running;
    float step, x, y;
  } cases[] = {{false, 0.1f, 0.15f, 0.3f}, {true, 0.12f, 0.225f, 0.45f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running ? "running" : "walking");
    Walk t;
    ASSERT_TRUE(t.controller.isGrounded());
    t.walk(1, c.running);
    // Each bound starts outside the swing, so the first sample replaces it.
    float lowX = 1, highX = -1, lowY = 1, highY = -1;
    // Even at 0.1 per frame, 80 frames cover 8 radians, more than the 6.283 of a full cycle, so
    // both extremes are passed.
    for (int i = 0; i < 80; ++i) {
      const float phase = t.bob.timer;
      t.w.frames(1, 1);  // a whole second: the weapon lands on its target
      EXPECT_NEAR(t.bob.timer, std::fmod(phase + c.step, 6.2831853f), 1e-4f);
      EXPECT_NEAR(t.at().x, 0.2f + c.x * std::sin(phase), 1e-4f);
      EXPECT_NEAR(t.at().y, -0.1f - 2 * c.x * std::sin(phase), 1e-4f);
      EXPECT_FLOAT_EQ(t.at().z, 0.4f);
      lowX = std::min(lowX, t.at().x), highX = std::max(highX, t.at().x);
      lowY = std::min(lowY, t.at().y), highY = std::max(highY, t.at().y);
    }
    // Samples fall 0.1 or 0.12 radians apart and may straddle the peak, hence the wider tolerance.
    EXPECT_NEAR(highX - 0.2f, c.x, 2e-3f);
    EXPECT_NEAR(0.2f - lowX, c.x, 2e-3f);
    EXPECT_NEAR(highY + 0.1f, c.y, 4e-3f);
    EXPECT_NEAR(-0.1f - lowY, c.y, 4e-3f);
  }
}

TEST(WeaponBob, StandingStillResetsThePhaseAndTheWeaponDriftsBackToTheCentre) {
  Walk t;
  t.walk(1);
  t.w.frames(10, 1);
  ASSERT_GT(t.bob.timer, 0);
  t.bob.xOffset = 0;  // aiming moved the centre
  t.walk(0);
  const Vec3 before = t.at();
  t.w.frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t.bob.timer, 0);
  // The last walking frame used phase 0.9, so x drifts from about 0.318 to 0.238 towards its new
  // centre 0, and y from about -0.335 to -0.276 towards -0.1.
  EXPECT_NEAR(t.at().x, before.x * 0.75f, 1e-5f) << "a quarter of the way in a quarter second";
  EXPECT_NEAR(t.at().y, before.y + (-0.1f - before.y) * 0.25f, 1e-5f);
}

// One walker hangs 30 m up, the other stands on the floor without a controller; both are told to
// walk.
TEST(WeaponBob, InTheAirOrWithoutAControllerTheWeaponStaysAndThePhaseWaits) {
  Walk air(30);
  ASSERT_FALSE(air.controller.isGrounded());
  Walk loose;
  loose.bob.controller = {};
  for (Walk* t : {&air, &loose}) {
    t->walk(1);
    // A phase other than 0 tells waiting from a reset as well as from an advance.
    t->bob.timer = 1;
    t->w.frames(5, 0.1f);
    EXPECT_FLOAT_EQ(t->bob.timer, 1);
    EXPECT_EQ(t->at(), Vec3(0.2f, -0.1f, 0.4f));
  }
}

TEST(WeaponSway, TheWeaponLagsAgainstTheLookWithinItsLimit) {
  weapontest::Registered types;
  gametest::GameWorld w;
  auto& sway = w.object("Gun").addComponent<isledrop::WeaponSway>();
  // Set before the first frame: the last check expects the weapon back at exactly this place.
  sway.transform().localPosition = {0.2f, -0.1f, 0.4f};
  w.frames(1, 0.02f);
  w.runtime.input().setAxis(Name("Mouse X"), 5);      // -0.5, held at -0.3
  w.runtime.input().setAxis(Name("Mouse Y"), -1.5f);  // 0.15, within the limit
  w.frames(1, 0.1f);                                  // 0.6 of the way
  // x reaches 0.2 - 0.18 = 0.02 and y reaches -0.1 + 0.09 = -0.01.
  EXPECT_NEAR(sway.transform().localPosition.x, 0.2f - 0.3f * 0.6f, 1e-5f);
  EXPECT_NEAR(sway.transform().localPosition.y, -0.1f + 0.15f * 0.6f, 1e-5f);
  // At 6 per second the fraction would be 6 here; it is capped at 1, which lands x on 0.2 - 0.3.
  w.frames(1, 1);  // a long frame never overshoots
  EXPECT_NEAR(sway.transform().localPosition.x, -0.1f, 1e-5f);
  w.runtime.input().setAxis(Name("Mouse X"), 0);
  w.runtime.input().setAxis(Name("Mouse Y"), 0);
  w.frames(1, 1);
  EXPECT_EQ(sway.transform().localPosition, Vec3(0.2f, -0.1f, 0.4f));
}

// Two camera holders off their parents' origins, a shaker and the fire button that shoots a
// gun and shakes the view at each shot.
struct Shaker : weapontest::Registered {
  gametest::GameWorld w;
  SceneObject& near = w.object("Holder");
  SceneObject& far = w.object("Camera", &near);
  isledrop::camshake& shaker = w.object("GunScope").addComponent<isledrop::camshake>();

  Shaker() {
    // The offsets are not zero, so a jitter around the parent's origin instead of the rest
    // position would fail the distance checks.
    near.transform().localPosition = {1, 2, 3};
    far.transform().localPosition = {0, 0, -4};
    shaker.cameral = &near;
    shaker.camerald = &far;
    shaker.piwer = 0.05f;
    w.frames(1);
  }
};

// The test bounds the distance of each jitter, not its value. Three shakes that built on one
// another could drift up to 0.15, beyond the 0.05 allowed.
TEST(Camshake, EveryShakeStartsFromTheRestPositionsSoTheJitterNeverAddsUp) {
  Shaker s;
  Vec3 lastNear, lastFar;
  for (int i = 0; i < 3; ++i) {
    s.shaker.shake();
    lastNear = s.near.transform().localPosition;
    lastFar = s.far.transform().localPosition;
    EXPECT_LE(glm::distance(lastNear, Vec3(1, 2, 3)), 0.05f + 1e-6f);
    EXPECT_LE(glm::distance(lastFar, Vec3(0, 0, -4)), 0.05f + 1e-6f);
  }
  s.w.frames(5);
  EXPECT_EQ(s.near.transform().localPosition, lastNear) << "frames leave the last jitter in place";
  EXPECT_EQ(s.far.transform().localPosition, lastFar);
}

TEST(Camshake, TheFireButtonShakesOnceAtEachShotAndAMissingHolderOnlySkipsItsOwnJitter) {
  Shaker s;
  s.shaker.camerald = {};
  auto& button = s.w.object("FireButton").addComponent<isledrop::Firing>();
  button.gunscopepe = &s.shaker.object();
  button.FireRATE = 10;
  s.w.frames(1);
  ASSERT_EQ(s.near.transform().localPosition, Vec3(1, 2, 3));
  // The button is never released, so the unchanged view later on comes from the wait between shots
  // and not from a lifted finger.
  button.pointerDown();
  s.w.frames(1);
  const Vec3 shaken = s.near.transform().localPosition;
  EXPECT_NE(shaken, Vec3(1, 2, 3));
  s.w.frames(3);  // no shot while the button re-arms
  EXPECT_EQ(s.near.transform().localPosition, shaken);
}

// The gun's clips call the hooks by name: the Firearm and the hook on one object both answer.
TEST(WeaponSounds, OneEventReachesTheGunAndItsSoundHook) {
  weapontest::Range r;
  auto& hook = r.gun.addComponent<isledrop::AKM>();
  hook.soundManager = r.weapon.soundManager;
  hook.magInSound = &r.w.clip("mag_in");
  hook.boltSound = &r.w.clip("bolt");
  r.weapon.loadedBullets = 3;
  // One message, two answers: the hook plays its clip and the weapon refills from 3 to 30.
  r.gun.sendMessage(Name("OnMagIn"));
  EXPECT_EQ(r.played("mag_in"), 1);
  EXPECT_EQ(r.weapon.loadedBullets, 30);
  // Both events play boltSound, so its count reaches 2.
  r.gun.sendMessage(Name("OnDraw"));
  r.gun.sendMessage(Name("OnBoltPulled"));
  EXPECT_EQ(r.played("bolt"), 2);
  r.gun.sendMessage(Name("OnMagOut"));  // no clip: nothing plays
  EXPECT_EQ(r.w.plays().size(), 3u);
}

TEST(WeaponSounds, EachHookPlaysItsOwnClipForEachEvent) {
  weapontest::Range r;
  auto& glock = r.w.object("Glock").addComponent<isledrop::Glock>();
  auto& shotgun = r.w.object("M870").addComponent<isledrop::M870>();
  glock.soundManager = shotgun.soundManager = r.weapon.soundManager;
  glock.magOutSound = &r.w.clip("g_out");
  glock.magInSound = &r.w.clip("g_in");
  glock.slideReleasedSound = &r.w.clip("g_release");
  glock.slideDrawSound = &r.w.clip("g_draw");
  shotgun.insertSound = &r.w.clip("shell");
  shotgun.pumpSound = &r.w.clip("pump");
  // Each clip has a name of its own, so an event wired to the wrong sound leaves the expected
  // count unchanged.
  const struct {
    SceneObject& gun;
    const char* event;
    const char* clip;
  } cases[] = {{glock.object(), "OnDraw", "g_draw"},
               {glock.object(), "OnMagOut", "g_out"},
               {glock.object(), "OnMagIn", "g_in"},
               {glock.object(), "OnBoltPulled", "g_release"},
               {shotgun.object(), "OnAmmoInsertion", "shell"},
               {shotgun.object(), "OnPump", "pump"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    const int before = r.played(c.clip);
    c.gun.sendMessage(Name(c.event));
    EXPECT_EQ(r.played(c.clip), before + 1);
  }
  // Six events, six plays in total: none set off a second clip.
  EXPECT_EQ(r.w.plays().size(), 6u);
}

}  // namespace
