/*
 * Plays the start of a match over and over in fresh worlds, each seeded with its loop number so
 * that a failure can be repeated. Checks inside the loops hold for a single draw: one car on, or
 * the car at the drawn spot. The sets gathered across the seeds then show that every outcome can
 * be reached.
 */
#include "vehicles/car_spawn.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/support/game_world.h"

namespace {

using namespace engine;

TEST(Carspawn, EachMatchSwitchesOnOneOfTheTwoCarsAndOverManyMatchesBoth) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    gametest::GameWorld w;
    // Seeding comes before the component is added, so its draw cannot come from an unseeded
    // generator.
    w.runtime.random().seed(seed);
    auto& spawn = w.object("spawner").addComponent<isledrop::carspawn>();
    SceneObject& first = w.object("first");
    SceneObject& second = w.object("second");
    // Both start switched off, so the one found on was switched on by the spawner.
    first.setActive(false);
    second.setActive(false);
    spawn.firstcar = &first;
    spawn.sceondcar = &second;
    w.frames(2);
    drawn.insert(static_cast<int>(spawn.randomm));
    EXPECT_NE(first.activeSelf(), second.activeSelf()) << "seed " << seed;
    EXPECT_EQ(first.activeSelf(), spawn.randomm == 1);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST(Carspawnerrr, TheCarStandsAtOneOfFiveSpotsAndOverManyMatchesAtEach) {
  const Vec3 spots[] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
  std::set<float> reached;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    gametest::GameWorld w;
    w.runtime.random().seed(seed);
    SceneObject& car = w.object("car");
    car.transform().localRotation = quatFromEuler({0, 30, 0});
    auto& spawn = car.addComponent<isledrop::carspawnerrr>();
    std::tie(spawn.firstpos, spawn.secpos, spawn.thipos, spawn.fortpos, spawn.fiftpos) =
        std::tuple(spots[0], spots[1], spots[2], spots[3], spots[4]);
    w.frames(2);
    EXPECT_TRUE(spawn.hasspawned);
    // The draw counts from 1 and the array from 0: a draw of 3 means spots[2], at x = 30.
    EXPECT_EQ(car.transform().position(), spots[static_cast<int>(spawn.randomm) - 1]) << "seed " << seed;
    EXPECT_EQ(car.transform().localRotation, quatFromEuler({0, 30, 0}));
    reached.insert(car.transform().position().x);
  }
  EXPECT_EQ(reached.size(), 5u);
}

TEST(Carspawnerrr, ACarPlacedAlreadyStaysWhereItIs) {
  gametest::GameWorld w;
  SceneObject& car = w.object("car");
  car.transform().localPosition = {1, 2, 3};
  auto& spawn = car.addComponent<isledrop::carspawnerrr>();
  spawn.hasspawned = true;
  // All spots are alike, so any move at all would show, whichever was drawn.
  spawn.firstpos = spawn.secpos = spawn.thipos = spawn.fortpos = spawn.fiftpos = {9, 9, 9};
  w.frames(2);
  EXPECT_EQ(car.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
