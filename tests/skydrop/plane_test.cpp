// The plane phase on its own: the clock's three steps and their order, the exit that runs
// once whatever starts it, the map toggle and the plane's flight.
#include "skydrop/plane.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "skydrop/gunpick.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::mapopener;

// A clock with its plane, buttons and effects; the exit effects count the exits.
struct Clock {
  Clock() {
    for (SceneObject* o : {&divebtn, &smoke, &fire}) o->setActive(false);
    clock.divebtn = &divebtn;
    clock.smoke = &smoke;
    clock.fire = &fire;
    clock.plane = &plane;
    clock.a = &plane;
    auto& source = plane.addComponent<AudioSource>();
    source.playOnAwake = false;
    auto& exit = plane.addComponent<isledrop::gunpick>();
    exit.asd = &source;
    exit.detach = &w.clip("detach");
  }
  // Counts every play in this world, which equals the exits because the plane's source is the only
  // one here and does not play on awake.
  int exits() { return static_cast<int>(w.plays().size()); }

  // Declared first because members are initialised in this order and each reference below is made
  // through w.
  gametest::GameWorld w;
  SceneObject& divebtn = w.object("divebtn");
  SceneObject& smoke = w.object("smoke");
  SceneObject& fire = w.object("fire");
  SceneObject& plane = w.object("plane");
  mapopener& clock = w.object("clock").addComponent<mapopener>();
};

// Each step runs once, at the first frame whose countdown has passed its time, and a frame
// that passes several runs them all, in clock order.
TEST(PlaneClock, EachStepRunsOnceWhenItsTimeHasPassed) {
  struct Case {
    const char* what;
    float countdown;
    std::vector<float> frames;   // frame times, the last one repeated to the end
    double dive, exit, removal;  // when each step is first seen done
  };
  // The exit is due 11 s and the removal 50 s after the countdown: 3 gives 14 and 53. A step shows
  // at the end of the frame that reaches it, so a first frame of 12 s shows button and exit
  // together at 12, and one of 60 s shows all three at 60.
  const Case cases[] = {
      {"countdown 0: the dive button in the first frame", 0, {0.5f}, 0.5, 11, 50},
      {"countdown 3", 3, {0.25f}, 3, 14, 53},
      {"a first frame across the button and the exit", 0, {12, 0.5f}, 12, 12, 50},
      {"one frame across all three", 5, {60}, 60, 60, 60},
  };
  for (const Case& c : cases) {
    Clock t;
    t.clock.divebtnopener = c.countdown;
    // A Ref turns false once its object is destroyed, which is how the loop sees the removal;
    // t.plane itself must not be used after that.
    const Ref<SceneObject> plane = &t.plane;
    double dive = -1, exit = -1, removal = -1;
    // Past the end of the list the index stays on the last frame time. Running to 61 goes beyond
    // the latest removal, at 60, so an exit that repeated would show in the count.
    for (size_t i = 0; t.w.runtime.time().timeExact() < 61; ++i) {
      t.w.frames(1, c.frames[std::min(i, c.frames.size() - 1)]);
      const double now = t.w.runtime.time().timeExact();
      // The first sighting is kept, and a step that never comes leaves -1, which fails the
      // comparison below.
      if (dive < 0 && t.clock.dive) dive = now;
      if (exit < 0 && t.clock.hassetjump) exit = now;
      if (removal < 0 && !plane) removal = now;
    }
    EXPECT_NEAR(dive, c.dive, 1e-6) << c.what;
    EXPECT_NEAR(exit, c.exit, 1e-6) << c.what;
    EXPECT_NEAR(removal, c.removal, 1e-6) << c.what;
    EXPECT_TRUE(t.clock.hassetacttodestry) << c.what;
    EXPECT_EQ(t.exits(), 1) << c.what;
    EXPECT_TRUE(t.divebtn.activeSelf()) << c.what;
    EXPECT_TRUE(t.smoke.activeSelf()) << c.what;
    EXPECT_FALSE(t.fire.activeSelf()) << c.what << ": shown with the button, then hidden by the exit";
  }
}

TEST(PlaneClock, OnceThePlayerIsOutNothingRunsTheExitAgain) {
  struct Case {
    const char* what;
    void (*leave)(mapopener&);
    int exits;
  };
  // audd marks the player as out without playing the exit's sound, hence 0; leaveplane plays it,
  // and its second call finds the player already out, hence 1.
  const Case cases[] = {
      {"audd alone", [](mapopener& m) { m.audd(); }, 0},
      {"the dive button, twice",
       [](mapopener& m) {
         m.leaveplane();
         m.leaveplane();
       },
       1},
  };
  for (const Case& c : cases) {
    Clock t;
    t.w.run(1);
    c.leave(t.clock);
    EXPECT_TRUE(t.clock.hassetjump) << c.what;
    // This takes the clock to 21 s, past an exit due 11 s after the countdown.
    t.w.run(20);
    EXPECT_EQ(t.exits(), c.exits) << c.what << ": the clock's exit time passes by";
    t.clock.leaveplane();
    EXPECT_EQ(t.exits(), c.exits) << c.what << ": a press after that";
  }
}

TEST(PlaneClock, TheMapButtonOpensAndClosesTheMapWithItsCamera) {
  gametest::GameWorld w;
  auto& clock = w.object("clock").addComponent<mapopener>();
  SceneObject& map = w.object("map");
  SceneObject& mapcam = w.object("mapcam");
  map.setActive(false);
  mapcam.setActive(false);
  clock.map = &map;
  clock.mapcam = &mapcam;
  clock.openorclosemap();
  EXPECT_TRUE(clock.isipen);
  EXPECT_TRUE(map.activeSelf());
  EXPECT_TRUE(mapcam.activeSelf());
  clock.openorclosemap();
  EXPECT_FALSE(clock.isipen);
  EXPECT_FALSE(map.activeSelf());
  EXPECT_FALSE(mapcam.activeSelf());
}

TEST(PlaneClock, WithNothingToSwitchTheClockStillRunsItsCourse) {
  gametest::GameWorld w;
  auto& clock = w.object("clock").addComponent<mapopener>();
  w.run(61, 0.5f);
  EXPECT_TRUE(clock.dive);
  EXPECT_TRUE(clock.hassetjump);
  EXPECT_TRUE(clock.hassetacttodestry);
  clock.openorclosemap();
  EXPECT_TRUE(clock.isipen);
  // No source or clip is set here; the test passes if the call simply returns.
  w.object("exit").addComponent<isledrop::gunpick>().planedetach();
}

TEST(PlaneFlight, ThePlaneFliesAlongItsOwnXAxisWithItsRider) {
  gametest::GameWorld w;
  SceneObject& plane = w.object("plane");
  plane.transform().localPosition = {0, 30, 0};
  // Turned by 90 degrees so that the plane's own x axis differs from the world's, and flight along
  // the world's x would fail the check.
  plane.transform().setEulerAngles({0, 90, 0});
  plane.addComponent<isledrop::planechalano>().planespeed = 10;
  SceneObject& rider = w.object("rider", &plane);
  rider.transform().localPosition = {0, 1, 0};
  const Vec3 heading = plane.transform().right();
  w.run(2);
  const Vec3 flown = plane.transform().position() - Vec3(0, 30, 0);
  EXPECT_NEAR(glm::distance(flown, heading * 20.0f), 0, 1e-3f);
  // The plane is turned about y, so the rider's local (0, 1, 0) is the same offset in the world.
  EXPECT_NEAR(glm::distance(rider.transform().position(), plane.transform().position() + Vec3(0, 1, 0)), 0, 1e-3f);
}

}  // namespace
