// The projectiles that explode: the grenade's fuse, the bomb's and the rocket's first contact,
// whom each blast hurts and pushes, and targets built of several colliders.
#include "weapons/explosives.h"

#include <gtest/gtest.h>

#include "core/health_manager.h"
#include "core/soundfilesmanage.h"
#include "platform/physics/physics.h"
#include "player/playerhealth.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::HealthManager;
using isledrop::playerhealth;

constexpr float kDamage = 25;  // keeps the player's health out of its hurt bands (90, 80, ...)

// "remy" at the origin with its sound board and health, the explosion template, and helpers
// for targets and crates. Nothing falls: every body floats.
struct Blast {
  gametest::GameWorld w;
  isledrop::soundfilesmanage& board = w.remyBoard();
  SceneObject& remy = board.object();
  playerhealth& playerHealth = remy.addComponent<playerhealth>();
  SceneObject& fire = w.scene().createTemplate("fire");

  Blast() { remy.addComponent<CapsuleCollider>(); }

  SceneObject& at(std::string name, Vec3 position) {
    SceneObject& o = w.object(std::move(name));
    o.transform().setPosition(position);
    return o;
  }
  static Rigidbody& floating(SceneObject& o) {
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.useGravity = false;
    return body;
  }
  HealthManager& enemy(std::string name, Vec3 position) {
    SceneObject& o = at(std::move(name), position);
    o.addComponent<CapsuleCollider>();
    return o.addComponent<HealthManager>();
  }
  Rigidbody& crate(std::string name, Vec3 position) {
    SceneObject& o = at(std::move(name), position);
    o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    return floating(o);
  }
  // A small floating ball that carries projectile P.
  template <class P>
  P& projectile(Vec3 position, Vec3 velocity = {0, 0, 0}) {
    SceneObject& o = at("projectile", position);
    o.addComponent<SphereCollider>().radius = 0.1f;
    floating(o).setVelocity(velocity);
    return o.addComponent<P>();
  }
  int effects() { return w.rootsNamed("fire"); }
  int played(std::string_view clip) {
    const std::vector<std::string> clips = w.playedClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
};

TEST(Grenadepla, TheFuseRunsFiveSecondsThenOneBlastHurtsOnlyThePlayerAndPushesOnlyBodies) {
  Blast b;
  auto& grenade = b.projectile<isledrop::Grenadepla>({0, 0, 3});
  grenade.gfire = &b.fire;
  grenade.damage = kDamage;
  HealthManager& pushedEnemy = b.enemy("PushedEnemy", {0, 0, 6});
  Rigidbody& enemyBody = Blast::floating(pushedEnemy.object());
  HealthManager& standingEnemy = b.enemy("StandingEnemy", {3, 0, 3});
  Rigidbody& farCrate = b.crate("FarCrate", {0, 0, 9});
  const Ref<SceneObject> thrown = &grenade.object();

  b.w.frames(19, 0.25f);  // 4.75 s
  EXPECT_EQ(grenade.countdown, 0.25f);
  EXPECT_EQ(b.effects(), 0);
  EXPECT_EQ(b.playerHealth.health, 100);

  b.w.frames(1, 0.25f);
  EXPECT_FALSE(thrown);
  ASSERT_EQ(b.effects(), 1);
  EXPECT_EQ(b.w.scene().find("fire")->transform().position(), Vec3(0, 0, 3));
  EXPECT_EQ(b.played("blastt1"), 1);
  EXPECT_EQ(b.playerHealth.health, 100 - kDamage);
  EXPECT_EQ(pushedEnemy.health, 100);
  EXPECT_EQ(standingEnemy.health, 100);

  b.w.frames(1, 0.25f);  // the push takes effect in the next physics step
  EXPECT_GT(enemyBody.velocity().z, 1);
  EXPECT_NEAR(enemyBody.velocity().x, 0, 1e-4f);
  EXPECT_EQ(farCrate.velocity(), Vec3(0));
  EXPECT_EQ(b.effects(), 1);
  EXPECT_EQ(b.played("blastt1"), 1);
}

// The blast counts colliders: each one on the target's own object counts, one on a child object
// without a body or the health does not.
TEST(Grenadepla, ATargetIsHurtAndPushedOnceForEachOfItsOwnCollidersInRange) {
  Blast b;
  auto& grenade = b.projectile<isledrop::Grenadepla>({0, 0, 0});
  grenade.delay = 0;
  grenade.damage = kDamage;
  b.remy.addComponent<BoxCollider>();  // a second collider on the player's own object
  b.w.object("Arm", &b.remy).addComponent<SphereCollider>().radius = 0.3f;
  b.remy.transform().setPosition({0, 0, -2});
  // Two bodies at the same distance: one of one collider, one of two on it and one on a child.
  Rigidbody& simple = b.crate("Simple", {3, 0, 0});
  Rigidbody& compound = b.crate("Compound", {-3, 0, 0});
  compound.object().addComponent<SphereCollider>().radius = 0.3f;
  b.w.object("Part", &compound.object()).addComponent<SphereCollider>().radius = 0.3f;

  b.w.frames(2, 0.02f);
  EXPECT_EQ(b.playerHealth.health, 100 - 2 * kDamage);
  EXPECT_GT(simple.velocity().x, 1);
  EXPECT_NEAR(compound.velocity().x, -2 * simple.velocity().x, 1e-3f);
}

// The bomb and the rocket fly into a wall with the player and two enemies near the impact.
template <class P>
struct Impact : Blast {
  P& flying = projectile<P>({0, 0, 1.5f}, {0, 0, 10});
  HealthManager& left = enemy("Left", {-2, 0, 3});
  HealthManager& right = enemy("Right", {2, 0, 3});
  Rigidbody& rightBody = floating(right.object());
  Rigidbody& crateAbove = crate("CrateAbove", {0, 3, 3});
  Rigidbody& crateBehind = crate("CrateBehind", {0, 0, -3.5f});
  Ref<SceneObject> thrown = &flying.object();

  Impact() {
    SceneObject& wall = at("Wall", {0, 0, 4});
    wall.addComponent<BoxCollider>().size = {10, 10, 0.2f};
    flying.PF = &fire;
    flying.damager = kDamage;
    right.damageFactor = 3;  // a blast takes its damage directly
  }
};

// After the first frame (0.1 s).
template <class P>
void expectOneBlastAtTheWall(Impact<P>& i) {
  i.w.frames(1);  // 0.2 s: still in flight
  EXPECT_TRUE(i.thrown);
  EXPECT_EQ(i.effects(), 0);
  i.w.frames(1);  // the wall is reached at about 0.23 s
  EXPECT_FALSE(i.thrown);
  ASSERT_EQ(i.effects(), 1);
  EXPECT_NEAR(i.w.scene().find("fire")->transform().position().z, 3.8f, 0.15f);
  EXPECT_EQ(i.played("blastt2"), 1);
  i.w.frames(1);
  EXPECT_GT(i.rightBody.velocity().x, 0.5f);
  EXPECT_GT(i.crateAbove.velocity().y, 0.5f);
  EXPECT_EQ(i.crateBehind.velocity(), Vec3(0));
}

TEST(ContactExplosives, TheRocketHurtsEveryHealthManagerInRangeAndNotThePlayer) {
  Impact<isledrop::RPG7> i;
  i.w.frames(1);
  EXPECT_EQ(i.flying.countdownr, 2);
  expectOneBlastAtTheWall(i);
  EXPECT_EQ(i.left.health, 100 - kDamage);
  EXPECT_EQ(i.right.health, 100 - kDamage);
  EXPECT_EQ(i.playerHealth.health, 100);
}

TEST(ContactExplosives, TheBombHurtsOnlyThePlayerAndItsFuseRunsDownUnread) {
  Impact<isledrop::HYDROGENBOMBBLAST> i;
  i.w.frames(1);
  EXPECT_FLOAT_EQ(i.flying.countdownr, 1.9f);
  expectOneBlastAtTheWall(i);
  EXPECT_EQ(i.left.health, 100);
  EXPECT_EQ(i.right.health, 100);
  EXPECT_EQ(i.playerHealth.health, 100 - kDamage);
}

// Destruction waits for the end of the frame: contacts with two walls in one step, and more
// physics steps in the same frame, must not set off a second blast.
TEST(ContactExplosives, TouchingTwoThingsAtOnceGivesOneBlast) {
  Blast b;
  for (Vec3 place : {Vec3(0, -0.55f, 2), Vec3(0.55f, 0, 2)}) b.at("Wall", place).addComponent<BoxCollider>();
  auto& rocket = b.projectile<isledrop::RPG7>({0, 0, 2});
  rocket.PF = &b.fire;
  rocket.damager = kDamage;
  HealthManager& target = b.enemy("Target", {-2, 0, 2});
  auto& bomb = b.projectile<isledrop::HYDROGENBOMBBLAST>({0.45f, -0.45f, 2.5f});
  bomb.PF = &b.fire;
  bomb.damager = kDamage;

  b.w.frames(1, 0.1f);
  EXPECT_EQ(b.effects(), 2);
  EXPECT_EQ(b.played("blastt2"), 2);
  EXPECT_EQ(target.health, 100 - kDamage);
  EXPECT_EQ(b.playerHealth.health, 100 - kDamage);
}

// Settles its controller a touch every frame, as a character's gravity does.
class Settling : public Component {
 public:
  void update() override {
    if (auto* cc = getComponent<CharacterController>()) cc->move({0, -0.01f, 0});
  }
};

// The burst projectile leaves the physics world at once: a controller that moves later in the
// same frame is not pushed out of it before the removal at the end of the frame.
TEST(ContactExplosives, ABurstProjectilePushesNoControllerAside) {
  [[maybe_unused]] static const bool registered = [] {
    types().add<Settling>("Settling");
    return true;
  }();
  Blast b;
  SceneObject& walker = b.at("Walker", {0, 0, 5});
  auto& cc = walker.addComponent<CharacterController>();
  cc.center = {0, 0.9f, 0};
  cc.radius = 0.4f;
  cc.height = 1.8f;
  walker.addComponent<Settling>();
  auto& bomb = b.projectile<isledrop::HYDROGENBOMBBLAST>({0.2f, 1.2f, 12}, {0, 0, -40});
  bomb.PF = &b.fire;
  const Ref<SceneObject> thrown = &bomb.object();

  for (int frame = 0; frame < 30 && thrown; ++frame) b.w.frames(1, 1.0f / 60);
  ASSERT_FALSE(thrown);
  EXPECT_EQ(b.effects(), 1);
  EXPECT_FLOAT_EQ(walker.transform().position().x, 0);
  EXPECT_FLOAT_EQ(walker.transform().position().z, 5);
}

TEST(Explosives, WithoutAnEffectOrARemyTheBlastStillHurtsAndRemovesTheProjectile) {
  gametest::GameWorld w;
  SceneObject& player = w.object("player");
  player.addComponent<SphereCollider>();
  auto& health = player.addComponent<playerhealth>();
  SceneObject& grenadeObject = w.object("grenade");
  grenadeObject.transform().setPosition({0, 0, 2});
  auto& grenade = grenadeObject.addComponent<isledrop::Grenadepla>();
  grenade.delay = 0.1f;
  grenade.damage = kDamage;
  const Ref<SceneObject> thrown = &grenadeObject;

  w.frames(2, 0.1f);
  EXPECT_FALSE(thrown);
  EXPECT_EQ(health.health, 100 - kDamage);
  EXPECT_TRUE(w.plays().empty());
}

}  // namespace
