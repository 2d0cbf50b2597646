// The battle island's set pieces: the flying and the standing dinosaur, the helicopter's route
// and its rockets, the laser beam.
#include <gtest/gtest.h>

#include <vector>

#include "core/soundfilesmanage.h"
#include "enemies/dinos.h"
#include "enemies/helicopter.h"
#include "enemies/laser.h"
#include "platform/animation/animator.h"
#include "platform/effects/line_renderer.h"
#include "platform/physics/physics.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A flyer high in the open at the origin, looking along +z, with its controller.
struct Sky {
  gametest::GameWorld w;
  SceneObject& flyer = w.object("flyer");
  SceneObject& point(const char* name, Vec3 at) {
    SceneObject& o = w.object(name);
    o.transform().setPosition(at);
    return o;
  }
  Sky() { flyer.addComponent<CharacterController>(); }
};

TEST(dinos, ReachesAPointWithinTenAtOnceTurnsToTheOtherNextFrameAndFliesAUnitPerFramePlusItsSpeed) {
  Sky s;
  auto& dino = s.flyer.addComponent<isledrop::dinos>();
  // At 8 units the first point counts as reached in the very first frame. The second lies 60
  // behind the flyer, so turning to it is a full reversal and the frame of the turn can't be
  // missed.
  dino.firsttri = &s.point("first", {8, 0, 0});
  dino.secondtr = &s.point("second", {0, 0, -60});
  dino.flyspeed = 10;
  s.w.frames(1, 0.1f);
  EXPECT_FALSE(dino.shouldgotofirst);
  expectNear(s.flyer.transform().forward(), {0, 0, 1});   // closer than 10: not turned to
  expectNear(s.flyer.transform().position(), {0, 0, 2});  // 1 + 10 × 0.1
  // This frame turns to the second point before moving, so the same step of 2 now runs along -z
  // and leads from z = 2 back to the origin.
  s.w.frames(1, 0.1f);
  expectNear(s.flyer.transform().forward(), {0, 0, -1});
  expectNear(s.flyer.transform().position(), {0, 0, 0});
}

TEST(dinos, TheFireIsOffFifteenSecondsThenOnFourAndTheCycleStartsOver) {
  Sky s;
  auto& dino = s.flyer.addComponent<isledrop::dinos>();
  SceneObject& fire = s.w.object("fire");
  dino.firemouth = &fire;
  // Times in seconds since the start. They keep half a second or more from the switches at 15, 19
  // and 34 s (15 off + 4 on = 19, 19 + 15 = 34), so the 0.05 s frames can't blur a result.
  const struct {
    double at;
    bool on;
  } samples[] = {{1, false}, {14.5, false}, {15.5, true}, {18.5, true}, {19.5, false}, {33.5, false}, {34.5, true}};
  double now = 0;
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.at);
    s.w.run(sample.at - now, 0.05f);
    now = sample.at;
    EXPECT_EQ(fire.activeSelf(), sample.on);
  }
}

// The roar's animation puts the flame out a second in and re-arms the roar right after.
TEST(dinoside, RoarsFiveSecondsInAndAgainFiveSecondsAfterItsAnimationReArmsIt) {
  gametest::GameWorld w;
  auto& states = w.scene().addAsset<AnimatorController>("dino");
  states.defaultState = "idle";
  // The roar lasts 2 s and calls stopflame at 1 s and stopflamee at 1.1 s before it returns to
  // idle. With the first roar at 5 s, the flame is out at 6 s, the roar is re-armed at 6.1 s and
  // the next one is due at 11.1 s.
  states.states = {{"idle", 1, true, "", {}, ""},
                   {"roardino", 2, false, "", {{1, "stopflame"}, {1.1f, "stopflamee"}}, "idle"}};
  SceneObject& dino = w.object("dino");
  dino.addComponent<Animator>().controller = &states;
  auto& roar = dino.addComponent<isledrop::dinoside>();
  SceneObject& flame = w.object("flame");
  flame.setActive(false);
  roar.flame = &flame;

  w.run(4.9);
  EXPECT_FALSE(flame.activeSelf());
  w.run(0.2);
  EXPECT_TRUE(flame.activeSelf());
  EXPECT_EQ(dino.getComponent<Animator>()->currentState(), "roardino");
  w.run(1);  // 6.1 s: out, and re-armed
  EXPECT_FALSE(flame.activeSelf());
  EXPECT_TRUE(roar.onceroar);
  // 10.9 s in all. A timer that had run on from the first roar at 5 s would have fired again at 10
  // s.
  w.run(4.8);
  EXPECT_FALSE(flame.activeSelf());
  w.run(0.4);
  EXPECT_TRUE(flame.activeSelf()) << "the next roar, 5 s after the re-arm";
}

// With no Animator nothing calls the two events, so onceroar stays false after the first roar and
// the flame burns on. Calling stopflame by hand puts the flame out but does not re-arm the roar,
// which is why another 30 s leave it dark.
TEST(dinoside, WithoutARoarAnimationItRoarsOnceAndKeepsItsFlame) {
  gametest::GameWorld w;
  auto& roar = w.object("dino").addComponent<isledrop::dinoside>();
  SceneObject& flame = w.object("flame");
  flame.setActive(false);
  roar.flame = &flame;
  w.run(30);
  EXPECT_TRUE(flame.activeSelf());
  EXPECT_FALSE(roar.onceroar);
  roar.stopflame();
  w.run(30);
  EXPECT_FALSE(flame.activeSelf());
}

TEST(helicopterroutes, FliesFirstToSecondToThirdAndRoundAgain) {
  Sky s;
  auto& heli = s.flyer.addComponent<isledrop::helicopterroutes>();
  heli.firsttarget = &s.point("a", {0, 0, 40});
  heli.secondtarget = &s.point("b", {40, 0, 40});
  heli.thirdtarget = &s.point("c", {40, 0, 0});
  const auto leg = [&heli] { return heli.first ? 0 : heli.second ? 1 : heli.third ? 2 : -1; };
  std::vector<int> legs{leg()};
  for (int i = 0; i < 400; ++i) {
    s.w.frames(1, 0.02f);
    EXPECT_EQ(heli.first + heli.second + heli.third, 1);
    // Changes alone are recorded, so the list gives the order of the legs however many frames each
    // one takes.
    if (leg() != legs.back()) legs.push_back(leg());
  }
  // Seven entries read 0 1 2 0 1 2 0, which is two full rounds and the start of a third.
  ASSERT_GE(legs.size(), 7u) << "round the route twice at least";
  for (size_t i = 0; i < legs.size(); ++i) EXPECT_EQ(legs[i], static_cast<int>(i % 3)) << i;
  EXPECT_LT(glm::length(s.flyer.transform().position() - Vec3(20, 0, 20)), 40) << "it keeps to the route";
}

TEST(helicopterroutes, WithinReachOfTwoPointsAtOnceItPassesBothInOneFrame) {
  Sky s;
  auto& heli = s.flyer.addComponent<isledrop::helicopterroutes>();
  heli.firsttarget = &s.point("a", {0, 0, 5});
  heli.secondtarget = &s.point("b", {0, 0, -5});
  heli.thirdtarget = &s.point("c", {0, 0, 100});
  // Both near points are 5 away. The legs are checked in route order within the frame: reaching
  // the first hands over to the second, which is found reached too and hands over to the third,
  // 100 away.
  s.w.frames(1, 0.02f);
  EXPECT_TRUE(heli.third);
  EXPECT_FALSE(heli.first || heli.second);
}

// The helicopter's gun far from the player, a rocket template with a body and a launch effect.
struct Gunship {
  gametest::GameWorld w;
  isledrop::soundfilesmanage& board = w.remyBoard();
  SceneObject& rocket = w.scene().createTemplate("Rocket");
  SceneObject& blast = w.scene().createTemplate("LaunchFlash");
  SceneObject& gun = w.object("gun");
  isledrop::heliattack& attack = gun.addComponent<isledrop::heliattack>();

  Gunship() {
    rocket.addComponent<SphereCollider>().radius = 0.1f;
    // Without gravity the rocket keeps the velocity it was launched with, which the speed check
    // relies on.
    rocket.addComponent<Rigidbody>().useGravity = false;
    board.object().transform().setPosition({0, 0, 900});
    gun.transform().setPosition({0, 50, 0});
    attack.player = &board.object();
    attack.show = &rocket;
    attack.particleeffect = &blast;
    attack.launchforce = 80;
  }
  int rpgSounds() {
    int n = 0;
    for (const auto& clip : w.playedClips()) n += clip == "rpgthr";
    return n;
  }
};

TEST(heliattack, FacesThePlayerAndFiresARocketEveryTenSecondsWhateverTheDistance) {
  Gunship g;
  g.w.run(9.9);
  // The template has the same name but is not counted, so this is the number of rockets launched.
  EXPECT_EQ(g.w.rootsNamed("Rocket"), 0);
  // The gun at height 50 looks at the player on the ground 900 ahead, so it pitches down as well
  // as turning.
  expectNear(g.gun.transform().forward(), glm::normalize(Vec3(0, -50, 900)));
  g.w.run(0.2);
  EXPECT_EQ(g.w.rootsNamed("Rocket"), 1);
  EXPECT_EQ(g.w.rootsNamed("LaunchFlash"), 1);
  EXPECT_EQ(g.rpgSounds(), 1);
  g.w.run(10);
  EXPECT_EQ(g.w.rootsNamed("Rocket"), 2);
  EXPECT_EQ(g.rpgSounds(), 2);
}

TEST(heliattack, TheRocketLeavesAlongTheGunAtTheLaunchSpeedAndALaunchResetsTheTimer) {
  Gunship g;
  g.w.frames(1);
  g.attack.attacktimer = 3;
  g.attack.launchRPG();
  EXPECT_FLOAT_EQ(g.attack.attacktimer, 10);
  g.w.frames(1, 0.02f);
  const SceneObject* flying = g.w.scene().find("Rocket");
  ASSERT_NE(flying, nullptr);
  expectNear(flying->getComponent<Rigidbody>()->velocity(), g.gun.transform().forward() * 80.0f, 1e-2f);
}

TEST(heliattack, WithoutTemplatesOrAPlayerTheTimerStillRunsAndNothingIsThrown) {
  Gunship g;
  g.attack.show = {};
  g.attack.particleeffect = {};
  g.attack.player = {};
  g.w.run(10.1);
  EXPECT_EQ(g.w.rootsNamed("Rocket"), 0);
  EXPECT_EQ(g.rpgSounds(), 0);
  // The timer ran out at 10 s and began again from 10, so about 9.9 is left. Had the missing
  // pieces stopped it, it would read near 0.
  EXPECT_GT(g.attack.attacktimer, 9);
}

TEST(laser, TheBeamEndsOnWhatItMeetsOrFiveThousandUnitsFromTheWorldOrigin) {
  gametest::GameWorld w;
  SceneObject& emitter = w.object("emitter");
  emitter.transform().setPosition({10, 2, 0});
  auto& line = emitter.addComponent<LineRenderer>();
  line.setPositionCount(2);
  emitter.addComponent<isledrop::laser>();
  SceneObject& wall = w.object("wall");
  wall.transform().setPosition({10, 2, 20});
  wall.addComponent<BoxCollider>().size = {4, 4, 1};
  w.frames(1);
  expectNear(line.positions[0], {10, 2, 0});
  // The wall is centred at z = 20 and 1 deep, so its near face is at 20 - 0.5 = 19.5.
  expectNear(line.positions[1], {10, 2, 19.5f});
  wall.setActive(false);
  w.frames(1);
  // With nothing hit, the end is the beam's direction times 5000, without the emitter's position
  // added: (0, 0, 5000) and not (10, 2, 5000).
  expectNear(line.positions[1], {0, 0, 5000});
}

}  // namespace
