/*
 * Checks the visual effect components over simulated frames: timed removal, particle playback,
 * line points and the materials of renderers. A World owns a Runtime with one scene, and frames
 * moves its clock by 0.1 s a step unless told otherwise, so expected moments are worked out in
 * whole frames. Removal is watched through Ref handles, which turn false once their object is
 * gone, and materials are compared by identity to tell a shared one from a renderer's own copy.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/effects/line_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/register.h"
#include "platform/effects/renderer.h"
#include "platform/effects/timed_removal.h"

namespace {

using namespace engine;

struct World {
  World() {
    // A World is built for each test, but the static registers the effect types once for the
    // process; the comma operator turns the call into the bool that the static stores.
    [[maybe_unused]] static const bool registered = (registerEffectsTypes(types()), true);
    runtime.setScene(std::make_unique<Scene>(runtime, "effects"));
  }
  Scene& scene() { return *runtime.scene(); }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runtime.frame(dt);
  }
  Runtime runtime;
};

TEST(Effects, TimedRemovalTakesItsObjectAwayLifetimeAfterItStarts) {
  World w;
  SceneObject& smoke = w.scene().createObject("smoke");
  Ref<SceneObject> puff = &w.scene().createObject("puff", &smoke);
  smoke.addComponent<TimedRemoval>().lifetime = 0.5f;
  Ref<SceneObject> alive = &smoke;
  w.frames(5);  // started in frame 1, at 0.1
  EXPECT_TRUE(alive);
  // Started at 0.1 with a lifetime of 0.5, it is due at 0.6, which is frame 6.
  w.frames(1);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(puff) << "the children go with it";

  SceneObject& spark = w.scene().createTemplate("spark");
  spark.addComponent<TimedRemoval>().lifetime = 0.3f;
  Ref<SceneObject> copy = &w.scene().instantiate(spark);  // starts in frame 7, at 0.7
  // Due at 0.7 + 0.3 = 1.0: still there after frame 9, gone in frame 10.
  w.frames(3);
  EXPECT_TRUE(copy);
  w.frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(w.scene().findTemplate("spark"), &spark) << "a template never starts, so it stays";
}

TEST(Effects, ByDefaultATimedRemovalWaitsFiveSecondsFromBeingSwitchedOn) {
  World w;
  SceneObject& marker = w.scene().createObject("smoke");
  TimedRemoval& removal = marker.addComponent<TimedRemoval>();
  // Switched off before the first frame, so it does not start, and the ten frames that follow do
  // not count toward its wait.
  removal.setEnabled(false);
  Ref<SceneObject> alive = &marker;
  w.frames(10);
  removal.setEnabled(true);  // starts in frame 11, at 1.1
  // Five seconds from 1.1 end at 6.1: the object is still there after frame 60 and gone after
  // frame 61.
  w.frames(50);
  EXPECT_TRUE(alive);
  w.frames(1);
  EXPECT_FALSE(alive);
}

TEST(Effects, AParticleSystemPlaysForItsDurationAndCountsItsPlays) {
  World w;
  SceneObject& muzzle = w.scene().createObject("muzzle");
  ParticleSystem& p = muzzle.addComponent<ParticleSystem>();
  EXPECT_EQ(p.playCount, 1) << "played on awake";
  p.duration = 0.3f;
  p.play();
  w.frames(2);
  EXPECT_TRUE(p.isPlaying());
  w.frames(1);  // 0.1f three times falls just short of 0.3f
  EXPECT_FALSE(p.isPlaying());

  p.loop = true;
  p.play();
  w.frames(20);
  EXPECT_TRUE(p.isPlaying());
  p.stop();
  EXPECT_FALSE(p.isPlaying());

  muzzle.setActive(false);
  p.play();
  // Three so far: one on awake and the two play calls made while the object was active.
  EXPECT_EQ(p.playCount, 3) << "an inactive effect does not play";
  muzzle.setActive(true);
  EXPECT_EQ(p.playCount, 4) << "enabled again, it plays on awake again";
  EXPECT_TRUE(p.isPlaying());
}

TEST(Effects, LinePointsAreSetWithinTheLineOnly) {
  World w;
  LineRenderer& line = w.scene().createObject("tracer").addComponent<LineRenderer>();
  line.setPositionCount(2);
  line.setPosition(1, {0, 0, 50});
  // Emptied so that the two lines counted below come from the two rejected indexes; with two
  // points, index 2 is already one past the end.
  clearLog();
  line.setPosition(2, {1, 1, 1});
  line.setPosition(-1, {1, 1, 1});
  EXPECT_EQ(line.positions, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 50}}));
  EXPECT_EQ(logLines().size(), 2u);
  line.setPositionCount(1);
  EXPECT_EQ(line.positionCount(), 1);
}

TEST(Effects, SwappingTheMaterialChangesTheFirstSlotToo) {
  World w;
  Material ash, skin, eyes;
  struct Case {
    std::vector<Ref<Material>> before, after;
  };
  // With no slots, one is added for the new material; with two, the first is replaced and the
  // second kept.
  const Case cases[] = {{{}, {&ash}}, {{&skin, &eyes}, {&ash, &eyes}}};
  for (const Case& c : cases) {
    Renderer& r = w.scene().createObject("zombie").addComponent<Renderer>();
    r.material = c.before.empty() ? nullptr : c.before[0];
    r.materials = c.before;
    // The material travels as its handle id, so this also covers turning the id back into a
    // Material.
    r.object().sendMessage("setMaterial", ash.handleId());  // as the game's scene bindings call it
    EXPECT_EQ(r.material, Ref<Material>(&ash));
    EXPECT_EQ(r.materials, c.after);
  }
}

TEST(Effects, ARendererOwnMaterialIsACopyMadeOnceThatNoOtherRendererSees) {
  World w;
  Texture& waves = w.scene().addAsset<Texture>("waves");
  Material& sea = w.scene().addAsset<Material>("sea");
  sea.texture = &waves;
  sea.textureOffset = {0.5f, 2};
  Renderer& water = w.scene().createObject("water").addComponent<Renderer>();
  Renderer& lake = w.scene().createObject("lake").addComponent<Renderer>();
  water.setMaterial(&sea);
  lake.setMaterial(&sea);

  Material* own = water.ownMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &sea);
  EXPECT_EQ(own->texture, Ref<Texture>(&waves));
  EXPECT_EQ(own->textureOffset, sea.textureOffset) << "it starts as the shared one";
  EXPECT_EQ(water.material, Ref<Material>(own));
  EXPECT_EQ(water.materials.front(), Ref<Material>(own));
  EXPECT_EQ(water.ownMaterial(), own) << "made once";
  own->textureOffset = {1, 1};
  EXPECT_EQ(sea.textureOffset, Vec2(0.5f, 2));
  EXPECT_EQ(lake.material, Ref<Material>(&sea));

  // The clone takes over the reference to the copy but does not count it as its own: its first
  // ownMaterial call makes a further copy, starting from the edited {1, 1} and not from sea's
  // {0.5, 2}.
  Ref<SceneObject> copy = &w.scene().instantiate(water.object());
  Material* copysOwn = copy->getComponent<Renderer>()->ownMaterial();
  EXPECT_NE(copysOwn, own) << "a clone draws with the original's copy until it asks for its own";
  EXPECT_EQ(copysOwn->textureOffset, Vec2(1, 1));

  // Assigning a material ends the renderer's claim to its earlier copy, so the next ownMaterial
  // copies sea afresh.
  water.setMaterial(&sea);
  Material* afterSwap = water.ownMaterial();
  EXPECT_NE(afterSwap, own) << "a swapped-in material is shared again";
  EXPECT_EQ(afterSwap->textureOffset, Vec2(0.5f, 2));

  // With no material set there is nothing to copy, hence null.
  EXPECT_EQ(w.scene().createObject("bare").addComponent<Renderer>().ownMaterial(), nullptr);
}

}  // namespace
