// The water's scrolling texture and fatal volume, and the car's bumper.
#include "player/hazards.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "platform/effects/renderer.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"
#include "vehicles/carente.h"

namespace {

using namespace engine;

// Makes a trigger box 4 units on a side, so it reaches 2 units from its centre along each axis. As
// a trigger it reports what enters without blocking it.
BoxCollider& volume(gametest::GameWorld& w, const char* name, Vec3 at) {
  auto& box = w.object(name).addComponent<BoxCollider>();
  box.transform().localPosition = at;
  box.size = {4, 4, 4};
  box.isTrigger = true;
  return box;
}

TEST(Water, ScrollsItsOwnCopyOfTheTextureFromWhereItWasEveryPhysicsStep) {
  gametest::GameWorld w;
  auto& water = volume(w, "Water", {0, 0, 0});
  // One material is shared by two renderers, so scrolling it in place would show up on the shore
  // too.
  auto& sea = w.scene().addAsset<Material>("sea");
  sea.textureOffset = {0.5f, 2};
  Renderer& waterRenderer = water.object().addComponent<Renderer>();
  waterRenderer.setMaterial(&sea);
  Renderer& shore = w.object("shore").addComponent<Renderer>();
  shore.setMaterial(&sea);
  auto& anim = water.object().addComponent<isledrop::wateranim>();
  anim.speedy = -0.2f;
  w.frames(10);  // 50 physics steps of 0.02 s
  // Read after the frames, because by then the renderer holds its own copy in place of the shared
  // material.
  const Material* scrolled = waterRenderer.material.get();
  ASSERT_NE(scrolled, &sea);
  // The 50 steps add up to one second. x gains 0.1 and y loses 0.2, both counted from the starting
  // offset of (0.5, 2) and not from zero.
  EXPECT_NEAR(scrolled->textureOffset.x, 0.5f + 0.1f, 1e-4f);
  EXPECT_NEAR(scrolled->textureOffset.y, 2 - 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(anim.curx, scrolled->textureOffset.x);
  EXPECT_EQ(shore.material, Ref<Material>(&sea));
  EXPECT_EQ(sea.textureOffset, Vec2(0.5f, 2)) << "the shared material stays still";
}

TEST(Water, EnteringIsFatalToThePlayerOnlyAndAPlayerWithoutHealthIsLeftAlone) {
  struct Case {
    const char* tag;
    bool hasHealth;
    float after;
  };
  // Entry takes 500 health, so 100 becomes -400 with no floor at zero. The last row has no health
  // to compare and only has to run through.
  const Case cases[] = {{"Player", true, -400}, {"Untagged", true, 100}, {"Player", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    gametest::GameWorld w;
    volume(w, "Water", {0, 0, 0}).object().addComponent<isledrop::wateranim>();
    SceneObject& swimmer = w.object("swimmer");
    swimmer.tag = c.tag;
    // Starts well above the volume, whose top is at y = 2, so the move down by 10 below is a real
    // entry.
    swimmer.transform().localPosition = {0, 10, 0};
    auto& cc = swimmer.addComponent<CharacterController>();
    isledrop::playerhealth* h = c.hasHealth ? &swimmer.addComponent<isledrop::playerhealth>() : nullptr;
    w.frames(1);
    if (h) h->cancelInvoke();  // the damage itself, before any tick looks
    cc.move({0, -10, 0});
    w.frames(1);
    if (h) {
      EXPECT_EQ(h->health, c.after);
    }
  }
}

TEST(Bumper, HurtsAnEnemyOnEachEntryWhileTheCarIsDriven) {
  struct Case {
    const char* tag;
    bool driven;
    float after;
  };
  // Each entry costs 200, so two entries take a driven car's victim from 100 to -300. A parked car
  // or another tag leaves the full 100.
  const Case cases[] = {{"Enemy", true, 100 - 2 * 200}, {"Enemy", false, 100}, {"Player", true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.driven ? " driven" : " parked"));
    gametest::GameWorld w;
    SceneObject& car = w.object("car");
    car.addComponent<isledrop::carente>().sgdamage = c.driven;
    volume(w, "bumper", {0, 0, 0}).object().addComponent<isledrop::ccc>().car = &car;
    SceneObject& bot = w.object("bot");
    bot.tag = c.tag;
    bot.addComponent<SphereCollider>();
    // Kinematic, so the bot stays where the loop puts it instead of falling or being pushed.
    bot.addComponent<Rigidbody>().isKinematic = true;
    auto& h = bot.addComponent<isledrop::HealthManager>();
    h.atka = false;
    // Inside, well outside, then inside again: two entries. The frame after each placement lets
    // physics notice the change, and without the middle stop there would be a single entry.
    for (float x : {0.0f, 10.0f, 0.0f}) {
      bot.transform().localPosition = {x, 0, 0};
      w.frames(1);
    }
    EXPECT_FLOAT_EQ(h.health, c.after);
  }
}

TEST(Bumper, AnEnemyWithoutHealthOrACarWithoutTheFlagIsLeftAlone) {
  gametest::GameWorld w;
  SceneObject& car = w.object("car");  // no carente
  volume(w, "bumper", {0, 0, 0}).object().addComponent<isledrop::ccc>().car = &car;
  // The bot is left at the origin, inside the bumper from the first frame, and has the right tag
  // and health. Only the car's missing component can spare it.
  SceneObject& bot = w.object("bot");
  bot.tag = "Enemy";
  bot.addComponent<SphereCollider>();
  bot.addComponent<Rigidbody>().isKinematic = true;
  auto& h = bot.addComponent<isledrop::HealthManager>();
  w.frames(2);
  EXPECT_FLOAT_EQ(h.health, 100);
}

}  // namespace
