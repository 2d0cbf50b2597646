// The flare gun: its one shot, the delay, and the one crate it calls in.
#include "loot/flare_gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/animation/animator.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/timed_removal.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::flaregun;

constexpr float kDt = 0.25f;  // forty frames to the 10 s delay, exactly

// An effect of the shot, with its timed removal still off.
ParticleSystem& shotEffect(gametest::GameWorld& w, const char* name, SceneObject& gun) {
  SceneObject& o = w.object(name, &gun);
  auto& effect = o.addComponent<ParticleSystem>();
  auto& removal = o.addComponent<TimedRemoval>();
  removal.lifetime = 5;
  removal.setEnabled(false);
  return effect;
}

// The flare gun with its effects, button, sound, the three crate templates and the two places.
struct FlareGun {
  explicit FlareGun(uint64_t seed = 1) {
    // No frame has run yet, so the number drawn for the crate kind depends on this seed.
    w.runtime.random().seed(seed);
    AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
    moves.states = {{"idle", 1, true, "", {}, ""}, {"fire", 0.5f, false, "", {}, ""}};
    animator.controller = &moves;
    // Starts off, so that the shot switching it on can be seen.
    sound.setActive(false);
    // The two places differ in both position and rotation, so a clone put at the wrong one, or
    // left with a default pose, fails samePose.
    smokePlace.transform().localPosition = {1, 2, 3};
    smokePlace.transform().setEulerAngles({0, 90, 0});
    dropPoint.transform().localPosition = {50, 80, -20};
    dropPoint.transform().setEulerAngles({0, -45, 0});
    gun.remy = &remy;
    gun.smoke = &smoke;
    gun.flare = &flare;
    gun.dropbtn = &button;
    gun.audcont = &sound;
    gun.airdrop = &w.scene().createTemplate("crate A");
    gun.airdrop1 = &w.scene().createTemplate("crate B");
    gun.airdrop2 = &w.scene().createTemplate("crate C");
    gun.smoketransfornm = &smokePlace;
    gun.airdroptransfornm = &dropPoint;
  }
  // Templates are not among the scene's roots, so this starts at 0 and counts only the crates
  // spawned.
  int crates() { return w.rootsNamed("crate A") + w.rootsNamed("crate B") + w.rootsNamed("crate C"); }
  void frames(int n) { w.frames(n, kDt); }

  // Built top to bottom before the constructor body: the world first, remy before the gun's
  // holder, and the holder before the two effects placed under it.
  gametest::GameWorld w;
  SceneObject& remy = w.object("remy");
  Animator& animator = remy.addComponent<Animator>();
  SceneObject& holder = w.object("flare gun", &remy);
  ParticleSystem& smoke = shotEffect(w, "shot smoke", holder);
  ParticleSystem& flare = shotEffect(w, "shot flare", holder);
  SceneObject& button = w.object("fire button");
  SceneObject& sound = w.object("flare sound");
  SceneObject& smokePlace = w.object("smoke place");
  SceneObject& dropPoint = w.object("drop point");
  flaregun& gun = holder.addComponent<flaregun>();
};

// Clones land among the roots; the originals sit under the gun.
const SceneObject* rootNamed(const Scene& scene, std::string_view name) {
  for (size_t i = 0; i < scene.rootCount(); ++i)
    if (scene.root(i).name == name) return &scene.root(i);
  return nullptr;
}

// A quaternion and its negative describe the same rotation, so the dot product is compared by
// magnitude, where 1 means equal.
bool samePose(const SceneObject& a, const SceneObject& b) {
  return glm::distance(a.transform().position(), b.transform().position()) < 1e-4f &&
         std::abs(glm::dot(a.transform().rotation(), b.transform().rotation())) > 1 - 1e-5f;
}

TEST(FlareGun, DrawsItsCrateKindBeforeTheFirstFrameAndStartsItsEffects) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    FlareGun t(seed);
    t.frames(1);
    const int kind = static_cast<int>(t.gun.randomdecide);
    // Converting back and comparing rejects a fractional draw, which the cast alone would hide.
    ASSERT_EQ(t.gun.randomdecide, static_cast<float>(kind));
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 6);
    drawn.insert(kind);
    EXPECT_TRUE(t.smoke.isPlaying() && t.flare.isPlaying());
  }
  EXPECT_EQ(drawn.size(), 6u);
}

TEST(FlareGun, TheShotFiresOnceSendsUpSmokeAndFlareAndTheirClonesAndRemovesTheButton) {
  FlareGun t;
  t.frames(1);
  const Ref<SceneObject> button(&t.button), smoke(&t.smoke.object());
  // The effects already started on the first frame, so only the increase from these counts belongs
  // to the shot.
  const int smokePlays = t.smoke.playCount, flarePlays = t.flare.playCount;
  t.gun.dropshouldspawn();
  EXPECT_EQ(t.animator.currentState(), "fire");
  EXPECT_TRUE(t.sound.activeSelf());
  EXPECT_TRUE(t.gun.hasfired);
  EXPECT_EQ(t.smoke.playCount, smokePlays + 1);
  EXPECT_EQ(t.flare.playCount, flarePlays + 1);
  // The shot switches on the timed removal that shotEffect left off, and this is what later clears
  // the originals away.
  for (const ParticleSystem* effect : {&t.smoke, &t.flare})
    EXPECT_TRUE(effect->getComponent<TimedRemoval>()->enabled());

  const SceneObject* smokeClone = rootNamed(t.w.scene(), "shot smoke");
  const SceneObject* flareClone = rootNamed(t.w.scene(), "shot flare");
  ASSERT_TRUE(smokeClone && flareClone);
  EXPECT_TRUE(samePose(*smokeClone, t.smokePlace));
  EXPECT_TRUE(samePose(*flareClone, t.dropPoint));
  EXPECT_TRUE(smokeClone->getComponent<TimedRemoval>()->enabled()) << "the clone goes by itself too";

  // The button's removal shows after a frame, while the smoke clone is still well within its
  // lifetime.
  t.frames(1);
  EXPECT_FALSE(button);
  EXPECT_EQ(t.w.rootsNamed("shot smoke"), 1);
  // With a lifetime of 5 s, these twenty frames on top of the one above see off the originals and
  // the clones alike.
  t.w.run(5, kDt);
  EXPECT_FALSE(smoke) << "the shot's own smoke goes after its lifetime";
  EXPECT_EQ(t.w.rootsNamed("shot smoke") + t.w.rootsNamed("shot flare"), 0);
}

TEST(FlareGun, WithAFlareOneCrateOfTheDrawnKindComesTheFrameAfterTheDelayRunsOut) {
  FlareGun t;
  // A flare in hand is the condition for a crate; the shot itself works without one.
  t.gun.flareno = 1;
  t.frames(1);
  const float kind = t.gun.randomdecide;
  t.gun.dropshouldspawn();
  // Forty frames of 0.25 s use up the 10 s delay. That sets shouldspawn, but the crate itself
  // comes only on the following frame.
  t.frames(40);
  EXPECT_TRUE(t.gun.shouldspawn);
  EXPECT_EQ(t.crates(), 0);
  t.frames(1);
  ASSERT_EQ(t.crates(), 1);
  EXPECT_EQ(t.gun.randomdecide, kind) << "fixed before the first frame, not at the shot";
  const char* names[] = {"crate A", "crate B", "crate C"};
  // The six numbers map onto three crates in turn: 1 and 4 give crate A, and 5 gives (5 - 1) % 3 =
  // 1, crate B.
  const SceneObject* crate = t.w.scene().find(names[(static_cast<int>(kind) - 1) % 3]);
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(samePose(*crate, t.dropPoint));
  // This flag marks the drop as spent, so waiting through another whole delay below adds no second
  // crate.
  EXPECT_TRUE(t.gun.ho);
  t.frames(40);
  EXPECT_EQ(t.crates(), 1) << "one drop per match";
}

TEST(FlareGun, EachDrawnNumberPicksItsCrateKindAndAnyOtherValueNone) {
  const struct {
    float drawn;
    const char* crate;
  } cases[] = {{1, "crate A"}, {2, "crate B"}, {3, "crate C"},  {4, "crate A"}, {5, "crate B"},  {6, "crate C"},
               {0, nullptr},   {7, nullptr},   {2.5f, nullptr}, {NAN, nullptr}, {1e30f, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn);
    FlareGun t;
    t.gun.flareno = 1;
    t.frames(1);
    // Set after the first frame, so that the gun's own draw does not replace it.
    t.gun.randomdecide = c.drawn;
    // Without a delay two frames are enough: one to find that the time has run out, one to spawn.
    t.gun.droprealse = 0;
    t.gun.dropshouldspawn();
    t.frames(2);
    EXPECT_EQ(t.crates(), c.crate ? 1 : 0);
    if (c.crate) {
      EXPECT_EQ(t.w.rootsNamed(c.crate), 1);
    }
    // The drop counts as spent even when the number matched no crate. Since 2.5 must match none,
    // truncating it to 2 would break the rule, and NaN or 1e30 has no int value to convert to.
    EXPECT_TRUE(t.gun.ho);
  }
}

TEST(FlareGun, WithoutAFlareNoCrateComesUntilOneIsPickedUp) {
  FlareGun t;
  const Ref<SceneObject> button(&t.button);
  t.frames(1);
  t.gun.dropshouldspawn();
  // This is three times the delay, so only the missing flare holds the crate back.
  t.w.run(30, kDt);
  EXPECT_FALSE(button) << "the shot itself happened";
  EXPECT_EQ(t.crates(), 0);
  // The drop was still pending, not spent, so a flare gained long after the shot brings the crate
  // on the next frame.
  t.gun.flareno = 1;
  t.frames(1);
  EXPECT_EQ(t.crates(), 1);
}

TEST(FlareGun, WithoutItsPlacesOrTemplatesTheShotAndTheDropLeaveThoseStepsUndone) {
  FlareGun t;
  t.gun.flareno = 1;
  // The references are cleared before the first frame, so the gun runs without them from the
  // start.
  t.gun.smoketransfornm = nullptr;
  t.gun.airdroptransfornm = nullptr;
  t.gun.remy = nullptr;
  t.gun.dropbtn = nullptr;
  t.frames(1);
  t.gun.droprealse = 0;
  t.gun.dropshouldspawn();
  t.frames(2);
  // The clones take their pose from the two places, so without those neither the effects nor a
  // crate can be placed.
  EXPECT_EQ(t.w.rootsNamed("shot smoke") + t.w.rootsNamed("shot flare"), 0);
  EXPECT_EQ(t.crates(), 0);
  EXPECT_TRUE(t.gun.ho) << "the one drop is spent";
}

}  // namespace
