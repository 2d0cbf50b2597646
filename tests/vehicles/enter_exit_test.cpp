/*
 * Calls the methods of EnterExitMG and EnterexitPoint directly in a small game world and reads
 * back which objects are active, where they stand and whether an image is enabled. Frames are run
 * where a component has to start or physics has to notice a move; the calls themselves take effect
 * at once.
 */
#include "vehicles/enter_exit.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;

// Makes three separate objects under one name; the tests tell them apart by their place in the
// list.
std::vector<Ref<SceneObject>> three(gametest::GameWorld& w, const char* name) {
  return {&w.object(name), &w.object(name), &w.object(name)};
}

std::vector<bool> actives(const std::vector<Ref<SceneObject>>& list) {
  std::vector<bool> out;
  for (const auto& o : list) out.push_back(o.get()->activeSelf());
  return out;
}

TEST(EnterExitMG, CamerasAndPanelsCycleOneActiveAtATimeAndWrapToTheFirst) {
  gametest::GameWorld w;
  auto& mg = w.object("mg").addComponent<isledrop::EnterExitMG>();
  mg.cams = three(w, "cam");
  mg.canvas = three(w, "panel");
  // All cameras start off, so the one found on after the frame was switched on by the component
  // itself, from arraypos.
  for (const auto& c : mg.cams) c.get()->setActive(false);
  mg.arraypos = 2;
  w.frames(1);
  EXPECT_EQ(actives(mg.cams), (std::vector<bool>{false, false, true}));
  mg.ChangeCam();
  EXPECT_EQ(mg.arraypos, 0);
  EXPECT_EQ(actives(mg.cams), (std::vector<bool>{true, false, false}));
  mg.ChangeCam();
  EXPECT_EQ(actives(mg.cams), (std::vector<bool>{false, true, false}));

  // The panels all start active, so the first step has to do two things: move from 1 to 2 and turn
  // the others off. The next step runs past the end of the three and wraps to 0.
  mg.m_CurrentActiveObject = 1;
  mg.NextCamera();
  EXPECT_EQ(actives(mg.canvas), (std::vector<bool>{false, false, true}));
  mg.NextCamera();
  EXPECT_EQ(mg.m_CurrentActiveObject, 0);
  EXPECT_EQ(actives(mg.canvas), (std::vector<bool>{true, false, false}));
}

TEST(EnterExitMG, EmptyListsAndAnIndexOutsideThemActivateNothing) {
  gametest::GameWorld w;
  auto& mg = w.object("mg").addComponent<isledrop::EnterExitMG>();
  // Index 5 has no camera behind it, and the list is empty as well. The step to 6 is past the end,
  // so it wraps to 0 as in a filled list.
  mg.arraypos = 5;
  w.frames(1);
  mg.ChangeCam();
  mg.NextCamera();
  EXPECT_EQ(mg.arraypos, 0);
  EXPECT_EQ(mg.m_CurrentActiveObject, 0);
  mg.cams = three(w, "cam");
  // Wrapping happens only past the end. A negative index just counts up, from -7 to -6, and
  // matches no camera, so the three active ones are turned off and none is turned on.
  mg.arraypos = -7;
  mg.ChangeCam();  // -6: nothing to show
  EXPECT_EQ(actives(mg.cams), (std::vector<bool>{false, false, false}));
}

TEST(EnterExitMG, TheFirstPressHidesTheSecondShowsAndTheCitiesMoveEvenAHiddenCharacter) {
  gametest::GameWorld w;
  auto& mg = w.object("mg").addComponent<isledrop::EnterExitMG>();
  // The two fields differ only in case but are separate: showhidepanel acts on the first, the City
  // methods move the second.
  SceneObject& shown = w.object("Character");
  SceneObject& moved = w.object("character");
  mg.Character = &shown;
  mg.character = &moved;
  const Vec3 points[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  // Pairs each field with its own distinct point, so a City method reading the wrong field would
  // land visibly elsewhere. City1 goes to ExitPoint, City2 to Teleport and City3 to VehicleSwamp.
  for (auto [field, at] :
       {std::pair{&mg.ExitPoint, points[0]}, {&mg.Teleport, points[1]}, {&mg.VehicleSwamp, points[2]}}) {
    SceneObject& p = w.object("point");
    p.transform().localPosition = at;
    *field = &p;
  }
  mg.showhidepanel();
  EXPECT_FALSE(shown.activeSelf());
  mg.showhidepanel();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_EQ(mg.counter, 2);

  moved.setActive(false);
  // The points are not turned, so this 45 degree turn would be lost if a move copied the point's
  // rotation along with its position.
  moved.transform().localRotation = quatFromEuler({0, 45, 0});
  mg.City1();
  EXPECT_EQ(moved.transform().position(), points[0]);
  mg.City2();
  EXPECT_EQ(moved.transform().position(), points[1]);
  mg.City3();
  EXPECT_EQ(moved.transform().position(), points[2]);
  EXPECT_EQ(moved.transform().localRotation, quatFromEuler({0, 45, 0}));
  mg.VehicleSwamp = {};
  mg.City3();  // no point: stays
  EXPECT_EQ(moved.transform().position(), points[2]);
}

TEST(EnterexitPoint, ItsImageLightsWhileThePlayerStandsInItAndItsPanelToggles) {
  gametest::GameWorld w;
  SceneObject& point = w.object("point");
  auto& box = point.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 2, 2};
  auto& entry = point.addComponent<isledrop::EnterexitPoint>();
  auto& image = w.object("image").addComponent<Image>();
  image.setEnabled(false);
  entry.Enterpoint = &image;
  SceneObject& panel = w.object("exitpoint");
  entry.exitpoint = &panel;
  SceneObject& player = w.object("remy");
  player.tag = "Player";
  player.transform().localPosition = {10, 0, 0};
  player.addComponent<CharacterController>();
  // The first frame runs with the player 10 units away, outside the box that reaches 1 unit each
  // way. The step to 0 is then a real entry and the step back to 10 a real exit.
  w.frames(1);
  std::vector<bool> lit;
  for (float x : {0.0f, 10.0f}) {
    player.transform().localPosition = {x, 0, 0};
    w.frames(1);
    lit.push_back(image.enabled());
  }
  EXPECT_EQ(lit, (std::vector<bool>{true, false}));
  // The player has left by now, so the panel toggles without anyone standing in the point.
  entry.showhidepanel();
  EXPECT_FALSE(panel.activeSelf());
  entry.showhidepanel();
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
