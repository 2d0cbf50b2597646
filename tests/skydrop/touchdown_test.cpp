// The way down and the touch-down on their own: which tag each trigger volume answers to, the
// parachute's removal a second after touch-down, the ground sound, and the components of the
// way down with nothing to switch.
#include "skydrop/touchdown.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "skydrop/forward_controls.h"
#include "skydrop/parachute.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// The parachute button's volume and the low volume answer to "Player"; the canopy's volume to
// "player", the ground's tag, and then removes the parachute a second later.
TEST(TriggerVolumes, EachAnswersToItsOwnTag) {
  struct Case {
    const char* tag;
    bool buttonShown, deployed, parachuteRemoved;
  };
  const Case cases[] = {
      {"Player", true, true, false},
      {"player", false, false, true},
      {"Enemy", false, false, false},
  };
  for (const Case& c : cases) {
    gametest::GameWorld w;
    SceneObject& button = w.object("parabtn");
    SceneObject& parachute = w.object("parachute");
    for (SceneObject* o : {&button, &parachute}) o->setActive(false);
    auto& opener = w.object("upper").addComponent<isledrop::parabtnopener>();
    opener.parabtn = &button;
    auto& low = w.object("lower").addComponent<isledrop::para>();
    low.gun = &parachute;
    auto& canopy = w.object("canopy").addComponent<isledrop::destroy>();
    canopy.parachute = &parachute;
    SceneObject& visitor = w.object("visitor");
    visitor.tag = c.tag;
    auto& volume = visitor.addComponent<BoxCollider>();

    opener.onTriggerEnter(volume);
    low.onTriggerEnter(volume);
    canopy.onTriggerEnter(volume);
    EXPECT_EQ(button.activeSelf(), c.buttonShown) << c.tag;
    EXPECT_EQ(parachute.activeSelf(), c.deployed) << c.tag;
    const Ref<SceneObject> kept = &parachute;
    w.run(0.9);
    EXPECT_TRUE(kept) << c.tag << ": not before a second has passed";
    w.run(0.2);
    EXPECT_EQ(!kept, c.parachuteRemoved) << c.tag;
  }
}

// A controller dropped onto a floor, its ground sound a clip of 0.3 s.
struct Ground {
  Ground() {
    auto& floor = w.object("floor").addComponent<BoxCollider>();
    floor.size = {40, 1, 40};
    floor.transform().localPosition = {0, -0.5f, 0};
    man.transform().localPosition = {0, 3, 0};  // two metres of air below the feet
    man.addComponent<CharacterController>();
    auto& source = man.addComponent<AudioSource>();
    source.clip = &w.clip("thud", 0.3f);
    source.playOnAwake = false;
  }
  // One frame of falling by 0.1, or of standing.
  void step() {
    man.getComponent<CharacterController>()->move({0, -0.1f, 0});
    w.frames(1);
  }
  void fall(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) step();
  }
  bool grounded() { return man.getComponent<CharacterController>()->isGrounded(); }
  size_t sounds() { return w.plays().size(); }

  gametest::GameWorld w;
  SceneObject& man = w.object("man");
  isledrop::land& ears = man.addComponent<isledrop::land>();
};

TEST(Land, TheGroundSoundStartsOnTheGroundAndRepeatsWhileStandingThere) {
  Ground g;
  for (int i = 0; i < 30 && !g.grounded(); ++i) {
    EXPECT_EQ(g.sounds(), 0u) << "silent in the air";
    g.step();
  }
  ASSERT_TRUE(g.grounded());
  EXPECT_EQ(g.sounds(), 1u);
  g.fall(1);  // standing: a new start whenever the last one has ended
  EXPECT_GE(g.sounds(), 3u);
  EXPECT_LE(g.sounds(), 5u);
}

TEST(Land, WithoutItsControllerOrItsSourceItStaysSilent) {
  Ground g;
  g.w.scene().destroy(*g.man.getComponent<AudioSource>());
  SceneObject& ghost = g.w.object("ghost");  // a source, but no controller to stand on
  ghost.addComponent<AudioSource>().clip = &g.w.clip("hum");
  ghost.getComponent<AudioSource>()->playOnAwake = false;
  ghost.addComponent<isledrop::land>();
  g.fall(3);
  ASSERT_TRUE(g.grounded());
  EXPECT_EQ(g.sounds(), 0u);
}

TEST(WayDown, WithNothingToSwitchEachStepIsSkippedAndTheRestRuns) {
  gametest::GameWorld w;
  SceneObject& player = w.object("player");
  player.tag = "Player";
  auto& body = player.addComponent<BoxCollider>();
  SceneObject& ground = w.object("ground");
  ground.tag = "player";
  auto& floor = ground.addComponent<BoxCollider>();
  SceneObject& volumes = w.object("volumes");
  volumes.addComponent<isledrop::parabtnopener>().onTriggerEnter(body);
  volumes.addComponent<isledrop::para>().onTriggerEnter(body);
  volumes.addComponent<isledrop::destroy>().onTriggerEnter(floor);
  auto& ahead = player.addComponent<isledrop::fallingcontrol>();
  ahead.PointerDown();
  w.run(1);
  EXPECT_NEAR(player.transform().position().z, 14, 1e-3f) << "no model for the pose: the move all the same";
}

}  // namespace
