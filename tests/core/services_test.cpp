/*
 * Checks services that a whole scene shares: registries that map keys to prefabs or sprites,
 * managers that play sounds, and the score display. Registries are filled in code, from scene text
 * and by cloning, then queried by key. The static getters find a manager through the name of its
 * object, so a component on an object with another name is not found. Sound managers give every
 * play a temporary source that disappears when its clip's time is up, which the tests follow by
 * stepping the clock.
 */
#include <gtest/gtest.h>

#include "core/keepscore.h"
#include "core/registries.h"
#include "core/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/immediate.h"
#include "tests/support/game_world.h"

namespace {

using namespace engine;
using isledrop::PrefabManager;
using isledrop::SpriteManager;

TEST(Registries, TheFirstEntryWithExactlyTheKeyWins) {
  gametest::GameWorld w;
  SceneObject &blood = w.scene().createTemplate("Blood"), &blood2 = w.scene().createTemplate("Blood2"),
              &zombie = w.scene().createTemplate("Zombie");
  auto& prefabs = w.object("PrefabManager").addComponent<PrefabManager>();
  // The duplicate key is deliberate: the lookup returns the first match, so blood2 stays in the
  // list but is never returned for it.
  prefabs.prefabs = {{"BloodEffect", &blood}, {"Zombie", &zombie}, {"BloodEffect", &blood2}};

  const struct {
    const char* key;
    SceneObject* expected;
  } cases[] = {{"BloodEffect", &blood}, {"Zombie", &zombie}, {"zombie", nullptr}, {"Zombie ", nullptr}, {"", nullptr}};
  // Keys match exactly, including case and trailing spaces, and a miss yields an empty reference.
  for (const auto& c : cases) EXPECT_EQ(prefabs.GetPrefab(c.key).get(), c.expected) << '"' << c.key << '"';

  Sprite& cross = w.scene().addAsset<Sprite>("cross");
  auto& sprites = w.object("SpriteManager").addComponent<SpriteManager>();
  sprites.sprites = {{"Crosshair_Default", &cross}};
  EXPECT_EQ(sprites.GetSprite("Crosshair_Default").get(), &cross);
  EXPECT_FALSE(sprites.GetSprite("crosshair_default"));

  EXPECT_EQ(PrefabManager::GetInstance(w.scene()), &prefabs);
  EXPECT_EQ(SpriteManager::GetInstance(w.scene()), &sprites);
}

// The third entry repeats a key and has no prefab. It must still be loaded as an empty reference,
// and the complete entry before it must win the lookup.
constexpr const char* kRegistryScene = R"(
templates:
  - name: Blood
  - name: Zombie
objects:
  - name: PrefabManager
    components:
      - type: PrefabManager
        prefabs:
          - {key: BloodEffect, prefab: {template: Blood}}
          - {key: Zombie, prefab: {template: Zombie}}
          - {key: Zombie}
)";

TEST(Registries, TheSceneFileGivesTheEntriesInItsOrder) {
  gametest::GameWorld w;
  // The loaded scene replaces the world's own, so anything taken from w.scene() has to be fetched
  // after this line.
  w.runtime.setScene(loadSceneText(w.runtime, kRegistryScene, "registry.yaml"));
  const PrefabManager* m = PrefabManager::GetInstance(w.scene());
  // ASSERT ends the test here on failure; with EXPECT the next line would dereference a null
  // pointer.
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->prefabs.size(), 3u);
  EXPECT_EQ(m->GetPrefab("Zombie").get(), w.scene().findTemplate("Zombie"));
  EXPECT_EQ(m->GetPrefab("BloodEffect").get(), w.scene().findTemplate("Blood"));
  EXPECT_FALSE(m->prefabs[2].prefab);
}

TEST(Registries, ASceneWithoutTheManagerObjectsFindsNone) {
  gametest::GameWorld w;
  w.object("Managers").addComponent<PrefabManager>();  // not under the name callers look for
  EXPECT_EQ(PrefabManager::GetInstance(w.scene()), nullptr);
  EXPECT_EQ(SpriteManager::GetInstance(w.scene()), nullptr);
  EXPECT_EQ(isledrop::GlobalSoundManager::Get(w.scene()), nullptr);
}

TEST(Registries, ACloneKeepsItsEntriesAndPointsInsideAtItsOwnCopy) {
  gametest::GameWorld w;
  SceneObject& outside = w.scene().createTemplate("Zombie");
  SceneObject& kit = w.scene().createTemplate("Kit");
  SceneObject& inside = w.object("Spark", &kit);
  // One entry points outside the cloned tree and the other at a child inside it, the two cases
  // that cloning has to treat differently.
  kit.addComponent<PrefabManager>().prefabs = {{"Zombie", &outside}, {"Spark", &inside}};

  // The outside reference must stay as it is, while the inner one must move to the copy's own
  // Spark; otherwise the clone would go on using a child of the template.
  SceneObject& copy = w.scene().instantiate(kit);
  const auto& entries = copy.getComponent<PrefabManager>()->prefabs;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "Zombie");
  EXPECT_EQ(entries[0].prefab.get(), &outside);
  EXPECT_EQ(entries[1].prefab.get(), copy.findChild("Spark"));
}

TEST(SoundManagers, EveryPlayHasItsOwnSourceRemovedAfterItsClip) {
  // Both managers are driven through the SoundManager base, so the same expectations hold for the
  // global one.
  for (bool global : {false, true}) {
    SCOPED_TRACE(global ? "GlobalSoundManager" : "SoundManager");
    gametest::GameWorld w;
    SceneObject& o = w.object(global ? "GlobalSoundManager" : "SoundManager");
    isledrop::SoundManager& sounds =
        global ? o.addComponent<isledrop::GlobalSoundManager>() : o.addComponent<isledrop::SoundManager>();
    if (global) {
      EXPECT_EQ(isledrop::GlobalSoundManager::Get(w.scene()), &sounds);
    }
    w.frames(1);
    sounds.Play(&w.clip("shot", 0.3f));
    sounds.Play(&w.clip("reload", 1.0f));
    EXPECT_EQ(w.playedClips(), (std::vector<std::string>{"shot", "reload"}));
    // Two plays in the same frame must not share a source, or the second clip would cut off or
    // replace the first.
    auto sources = o.getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());

    // After 0.3 s the shot is over and only the reload is left; 0.3 + 0.7 = 1.0 s ends that too.
    // The sources are fetched again each time because the earlier pointers may refer to removed
    // components.
    w.run(0.3);
    EXPECT_EQ(o.getComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(o.getComponent<AudioSource>()->clip->name, "reload");
    w.run(0.7);
    EXPECT_TRUE(o.getComponents<AudioSource>().empty());
  }
}

TEST(SoundManagers, NothingIsAddedWithoutAClipOrOnAHiddenObject) {
  gametest::GameWorld w;
  SceneObject& o = w.object("SoundManager");
  auto& sounds = o.addComponent<isledrop::SoundManager>();
  // An empty clip reference must be ignored before a source is created, or a source with nothing
  // to play would be left behind.
  sounds.Play({});
  o.setActive(false);
  sounds.Play(&w.clip("shot"));
  EXPECT_TRUE(o.getComponents<AudioSource>().empty());
  EXPECT_TRUE(w.plays().empty());
}

TEST(Keepscore, DrawsTheSharedScoreInItsBox) {
  gametest::GameWorld w;
  w.object("score").addComponent<isledrop::Keepscore>();
  // The score is static and may hold kills from earlier tests, so it is set here and not assumed
  // to be zero.
  isledrop::Keepscore::Score = 41;
  w.frames(1);
  isledrop::Keepscore::Score += 1;
  w.frames(1);
  const auto& boxes = w.scene().system<ImmediateGui>().boxes();
  // Two frames have drawn the score, yet there is one box: the list holds the latest frame only,
  // with 41 + 1 as its text.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "42");
  EXPECT_EQ(boxes[0].rect, Vec4(700, 15, 150, 50));
}

}  // namespace
