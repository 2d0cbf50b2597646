#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

namespace {

using isledrop::playerhealth;

TEST(PlayerHealth, ApplyDamageStopsAtZeroAndThenIgnoresHits) {
  gametest::GameWorld w;
  auto& h = w.object("remy").addComponent<playerhealth>();
  h.damageFactor = 2;
  h.ApplyDamage(20);
  EXPECT_FLOAT_EQ(h.health, 60);
  h.ApplyDamage(45);
  EXPECT_EQ(h.health, 0.0f);
  EXPECT_TRUE(h.IsDead());
  h.ApplyDamage(10);
  EXPECT_EQ(h.health, 0.0f);
}

TEST(PlayerHealth, WithARefererTheDamageAndTheDeadStateAreItsBodys) {
  gametest::GameWorld w;
  auto& car = w.object("car").addComponent<isledrop::HealthManager>();
  auto& seat = w.object("seat").addComponent<playerhealth>();
  seat.referer = &car;
  seat.ApplyDamage(30);
  EXPECT_FLOAT_EQ(seat.health, 100);
  EXPECT_FLOAT_EQ(car.health, 70);
  car.health = 0;
  EXPECT_TRUE(seat.IsDead());
}

TEST(PlayerHealth, TheTickBringsDirectWritesBackWithinZeroToAHundred) {
  gametest::GameWorld w;
  auto& h = w.object("remy").addComponent<playerhealth>();
  w.frames(1);  // the first tick
  const struct {
    float written, ticked;
  } cases[] = {{123, 100}, {-40, 0}, {55.5f, 55.5f}};
  for (const auto& c : cases) {
    h.health = c.written;
    w.run(1);
    EXPECT_FLOAT_EQ(h.health, c.ticked) << c.written;
  }
}

}  // namespace
