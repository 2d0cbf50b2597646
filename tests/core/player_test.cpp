/*
 * Tests how the Player component reacts once the HealthManager on the same object is dead: it
 * disables weapons and the controller, swaps the screens and starts a routine that fades the dead
 * screen in. The fixture builds the survivor, two guns and the screens, and the tests step small
 * frames to watch the fade. Other cases check that the reaction runs once and needs a health
 * component, and that disabling a weapon by name respects its type. The last one moves a character
 * against a cartridge case and a wall to see which of them keeps blocking.
 */
#include "core/player.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "enemies/enemy_ai.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;

struct Survivor {
  Survivor() {
    gametest::registerGameTypes();
    // Four different channel values, with alpha away from zero, let the tests see that the fade
    // restarts alpha and leaves the colour alone.
    image.color = {0.2f, 0.3f, 0.4f, 0.9f};
    deadScreen.setActive(false);
    // The Player component already exists when this is added, since members are built before the
    // constructor body; it therefore has to find its health component later than its own
    // construction.
    player.addComponent<isledrop::HealthManager>();
    handler.all = &w.objectAt("UI/InGameUI/Hud");
    handler.last = &w.objectAt("UI/Last");
    handler.last->setActive(false);
  }
  // Declaration order decides construction order, so the world exists before the members below
  // that place objects in it, although the constructor is written above them.
  gametest::GameWorld w;
  Image& image = w.widget<Image>("UI/InGameUI/DeadScreen");
  SceneObject& deadScreen = image.object();
  SceneObject& player = w.object("survivor");
  isledrop::Player& handler = player.addComponent<isledrop::Player>();
  isledrop::WeaponBase& gun = w.object("gun", &player).addComponent<isledrop::WeaponBase>();
  isledrop::WeaponBase& holstered = w.object("holstered", &player).addComponent<isledrop::WeaponBase>();
  FirstPersonController& legs = player.addComponent<FirstPersonController>();
};

TEST(SurvivalPlayer, DeathDisablesActiveWeaponsAndTheControllerAndFadesTheDeadScreenIn) {
  Survivor s;
  s.holstered.object().setActive(false);
  s.w.frames(2);
  EXPECT_TRUE(s.gun.isEnabled);
  EXPECT_FALSE(s.deadScreen.activeSelf());

  s.player.getComponent<isledrop::HealthManager>()->ApplyDamage(100);
  std::vector<float> alphas;
  // The death is noticed in the frame after the hit, 0.05 s from now, and the fade's full second
  // counts from there.
  const double diedAt = s.w.runtime.time().timeExact() + 0.05;
  // 24 frames of 0.05 s cover 1.2 s, more than the fade needs. A frame is half a fade step, so the
  // same alpha shows up repeatedly and only changes are recorded. The small tolerance keeps
  // rounding from demanding alpha below 1 in the frame where the second is complete.
  for (int i = 0; i < 24; ++i) {
    s.w.frames(1, 0.05f);
    if (alphas.empty() || alphas.back() != s.image.color.a) alphas.push_back(s.image.color.a);
    if (s.w.runtime.time().timeExact() < diedAt + 1.0 - 1e-6) {
      EXPECT_LT(s.image.color.a, 1.0f);
    }
  }
  EXPECT_TRUE(s.handler.isDestroyed);
  EXPECT_FALSE(s.gun.isEnabled);
  EXPECT_TRUE(s.holstered.isEnabled);  // inactive children are left as they are
  EXPECT_FALSE(s.legs.enabled());
  EXPECT_TRUE(s.deadScreen.activeSelf());
  EXPECT_TRUE(s.handler.last->activeSelf());
  EXPECT_FALSE(s.handler.all->activeSelf());

  ASSERT_EQ(alphas.size(), 11u);  // 0, 0.1, … 1.0, the first right at death
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], 0.1f * static_cast<float>(i), 1e-5) << i;
  EXPECT_EQ(s.image.color.r, 0.2f);
  EXPECT_EQ(s.image.color.b, 0.4f);
}

TEST(SurvivalPlayer, TheFadeEndsAfterElevenStepsOfATenthOfASecond) {
  Survivor s;
  s.w.frames(1);
  s.handler.startRoutine(s.handler.ShowDeadScreen());
  // The routine runs up to its first wait as soon as it is started, so alpha is 0 before another
  // frame has passed.
  EXPECT_EQ(s.image.color.a, 0.0f);
  EXPECT_EQ(s.w.scene().scheduler().runningRoutines(), 1u);
  // Steps at 0, 0.1, up to 1.0 s make eleven. At 1.05 s alpha is full, but the routine is still in
  // the wait after its last step; the next 0.1 s let it end.
  s.w.run(1.05, 0.05f);
  EXPECT_EQ(s.w.scene().scheduler().runningRoutines(), 1u);
  EXPECT_FLOAT_EQ(s.image.color.a, 1.0f);
  s.w.run(0.1, 0.05f);
  EXPECT_EQ(s.w.scene().scheduler().runningRoutines(), 0u);
}

TEST(SurvivalPlayer, DeathIsHandledOnceAndWithoutAHealthManagerNever) {
  Survivor s;
  auto& h = *s.player.getComponent<isledrop::HealthManager>();
  s.w.frames(1);
  // Writing the field directly shows that the reaction comes from checking the state each frame,
  // not from ApplyDamage.
  h.health = 0;
  s.w.frames(1);
  s.gun.isEnabled = true;  // a later re-arm is not undone again
  s.w.frames(3);
  EXPECT_TRUE(s.gun.isEnabled);

  gametest::GameWorld bare;
  auto& lonely = bare.object("lonely").addComponent<isledrop::Player>();
  bare.frames(3);
  EXPECT_FALSE(lonely.isDestroyed);
  lonely.startRoutine(lonely.ShowDeadScreen());  // no screens at all: nothing to do
  bare.frames(3);
}

// Called by name, as a binding would: only a WeaponBase is disabled, not every gun that has the
// same isEnabled field.
TEST(SurvivalPlayer, DisableWeaponByNameTakesOnlyAWeaponBase) {
  Survivor s;
  auto& botGun = s.w.object("bot").addComponent<isledrop::ENEMYAI>();
  // The message carries a handle id and no typed pointer, so the weapon type has to be checked
  // when the id is resolved.
  s.player.sendMessage("DisableWeapon", botGun.handleId());
  EXPECT_TRUE(botGun.isEnabled);
  s.player.sendMessage("DisableWeapon", s.gun.handleId());
  EXPECT_FALSE(s.gun.isEnabled);
  EXPECT_TRUE(s.holstered.isEnabled);
}

TEST(SurvivalPlayer, WalksThroughCartridgeCasesOnlyAfterTouchingThem) {
  Survivor s;
  auto& legs = s.player.addComponent<CharacterController>();
  SceneObject& shell = s.w.object("shell");
  shell.tag = "BulletCase";
  // The case lies ahead and the wall behind, so a move in either direction touches just one of
  // them.
  shell.transform().localPosition = {0, 1, 1.5f};
  auto& shellBox = shell.addComponent<BoxCollider>();
  SceneObject& wall = s.w.object("wall");
  wall.transform().localPosition = {0, 1, -1.5f};
  auto& wallBox = wall.addComponent<BoxCollider>();
  s.player.transform().localPosition = {0, 1, 0};
  s.w.frames(1);
  PhysicsWorld& physics = Physics::world(s.w.scene());

  // This move runs into the case, and that contact is what makes the pair ignored from now on.
  legs.move({0, 0, 1});
  EXPECT_TRUE(physics.isIgnoring(legs, shellBox));
  // The wall is touched in the same way but lacks the BulletCase tag, so it must go on blocking.
  legs.move({0, 0, -2});
  EXPECT_FALSE(physics.isIgnoring(legs, wallBox));
  const float backAgainstTheWall = s.player.transform().position().z;
  legs.move({0, 0, 3});  // the case no longer stops it
  EXPECT_GT(s.player.transform().position().z, backAgainstTheWall + 2.9f);
}

}  // namespace
