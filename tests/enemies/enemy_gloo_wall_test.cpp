// The gloo-wall bot: it faces the player and drops one wall, ever, at health 50 or below.
#include "enemies/enemy_gloo_wall.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::enemygloowall;

// A bot at the origin with its health, a player to the east and a drop point ahead of it.
struct GlooBot {
  GlooBot() {
    remy.transform().localPosition = {10, 0, 0};
    spot.transform().localPosition = {0, 0, 2};
    spot.transform().setEulerAngles({0, 30, 0});
    wall.enemgloowall = &glooTemplate;
    wall.player = &remy;
    wall.thisenem = &bot;
    wall.thiss = &spot;
    // The wall is a target of its own: its health tick removes it once shot down.
    glooTemplate.addComponent<isledrop::HealthManager>().gloostair = true;
    w.frames(1);
  }
  int walls() { return w.rootsNamed("gloowall"); }

  gametest::GameWorld w;
  SceneObject& bot = w.object("bot");
  isledrop::HealthManager& health = bot.addComponent<isledrop::HealthManager>();
  SceneObject& remy = w.object("remy");
  SceneObject& spot = w.object("spot", &bot);
  SceneObject& glooTemplate = w.scene().createTemplate("gloowall");
  enemygloowall& wall = bot.addComponent<enemygloowall>();
};

TEST(enemygloowall, OneWallDropsAtHealthFiftyAndNeverAnother) {
  GlooBot t;
  EXPECT_NEAR(t.bot.transform().eulerAngles().y, 90, 1e-3f) << "turned to the player";
  t.health.health = 51;
  t.w.frames(3);
  EXPECT_EQ(t.walls(), 0);
  EXPECT_TRUE(t.wall.shouldusegloowall);

  t.health.health = 50;
  t.w.frames(1);
  ASSERT_EQ(t.walls(), 1);
  EXPECT_FALSE(t.wall.shouldusegloowall);
  const SceneObject& dropped = *t.w.scene().find("gloowall");
  EXPECT_NEAR(glm::distance(dropped.transform().position(), t.spot.transform().position()), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(dropped.transform().rotation(), t.spot.transform().rotation()), 1, 1e-5f);

  t.health.health = 10;
  t.w.frames(3);
  t.health.health = 0;
  t.w.frames(3);
  EXPECT_EQ(t.walls(), 1);
}

TEST(enemygloowall, WithoutItsDropPointTheBotStaysArmed) {
  GlooBot t;
  t.wall.thiss = nullptr;
  t.health.health = 40;
  t.w.frames(2);
  EXPECT_EQ(t.walls(), 0);
  EXPECT_TRUE(t.wall.shouldusegloowall);
  t.wall.thiss = &t.spot;
  t.w.frames(1);
  EXPECT_EQ(t.walls(), 1);
}

}  // namespace
