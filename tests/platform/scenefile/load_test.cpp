// A good scene file, read back part by part.
#include <gtest/gtest.h>

#include "platform/core/field_json.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/widgets.h"
#include "scenefile_types.h"

namespace scenefiletest {
namespace {

// The expected values in the LoadedArena tests are worked out by hand from this text, so a changed
// number, name or order here must be followed there. The same name may serve several things:
// Zombie is a template and also the name its second instance keeps, while zombie is an animator
// controller.
constexpr const char* kArena = R"(# Every part of the format, once.
settings:
  fixedStep: 0.01
  queriesHitTriggers: true
  gravity: [0, -20, 0]

assets:
  audioClips:
    - {name: shot, length: 0.4}
  textures:
    - {name: bricks, width: 64, height: 32}
  materials:
    - {name: wall, color: [1, 0.5, 0.25], texture: bricks, textureOffset: [0.5, 0]}
  sprites:
    - {name: crosshair, texture: bricks}
  overrideControllers:            # declared before its base: order does not matter
    - name: fastZombie
      base: zombie
      overrides:
        - {name: attack, length: 0.75}
  animatorControllers:
    - name: zombie
      defaultState: idle
      states:
        - {name: idle, length: 2, loop: true}
        - name: attack
          length: 1.5
          speedParameter: attackSpeed
          events: [{time: 0.5, op: hit}]
          next: idle

templates:
  - name: Zombie
    tag: Enemy
    position: [0, 0, 9]
    components:
      - {type: Health, hp: 50}
      - type: Links
        object: {template: Zombie, path: Body/Head}           # inside: each copy's own head
        health: {template: Zombie}                            # the template root's Health
        prefab: {object: Player}                              # outside: stays the Player
        route: [{template: Zombie, path: Body}, {object: Player}]
        best: {item: axe, spot: {template: Zombie, path: Body}}
        onUse: {template: Zombie, component: Health, op: say, arg: braaains}
    children:
      - name: Body
        children:
          - name: Head
            components:
              - {type: Health, hp: 10}

objects:
  - name: Player
    tag: Player
    layer: 3
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: 2
    components:
      - type: Stats
        alive: true
        lives: 3
        speed: 4.5
        title: Remy
        offset: [1, 2]
        spawn: [4, 5, 6]
        tint: [0.1, 0.2, 0.3]
        facing: [0, 180, 0]
        gait: Run
        weights: [1, 2.5]
        route: [[0, 0, 1], [0, 0, 2]]
        drops: [{item: gem, count: 3, spot: {object: UI}}, {item: coin}]
      - type: Links
        object: {object: UI/Hud/Ammo}               # ahead in the file
        health: {object: Zombie1/Body/Head}         # inside an instance, ahead
        clip: {asset: shot}
        material: {asset: wall}
        prefab: {template: Zombie}
        prefabHealth: {template: Zombie, path: Body/Head, component: Health}
        route: [{object: Player}, null, {object: UI}]
        friends: [{object: Chief}, {object: Chief, component: Health}]
        onUse: {object: Zombie1, component: Health, op: damage, arg: 7}
      - {type: Probe, enabled: false}
    children:
      - name: Gun
        active: false
        position: [0, 1, 0]
  - instance: Zombie
    name: Zombie1
    position: [10, 0, 0]
    overrides:
      - component: Health
        fields: {hp: 80}
      - path: Body/Head
        component: Health
        fields: {damageFactor: 3}
      - path: Body
        active: false
  - instance: Zombie                                # keeps the template's name and place
    overrides:
      - component: Links
        fields: {object: {object: Chief}, onUse: null, route: [{object: UI}], best: {count: 2}}
  - name: Chief
    components:
      - {type: Boss, hp: 500}
  - name: UI
    children:
      - instance: Zombie                            # under a parent, with a child of its own
        name: Mini
        position: [0, 1, 0]
        scale: 0.5
        children: [{name: Hat}]
      - name: Hud
        children:
          - name: Ammo
            components:
              - type: Button
                onPress:
                  - {object: Zombie1, component: Health, op: say, arg: ouch}
                  - {object: Zombie1, component: Health, op: point, arg: {object: Player/Gun}}
                  - {object: Chief, component: Boss, op: hit}
)";

// GoogleTest builds a new fixture for every TEST_F, so each test loads its own scene and may
// change it, as the ones that press a button or destroy the scene do.
struct LoadedArena : ::testing::Test {
  LoadedArena() {
    registerTestTypes();
    // Probe's counters are static and outlive a fixture, so they are zeroed before the load; a
    // later count of awakes then belongs to this scene alone.
    Probe::reset();
    scene = loadSceneText(runtime, kArena, "scenes/arena.yaml");
  }
  // Throwing here makes a wrong path fail the test with the path in its message, where a null
  // pointer would crash the run. The reference is good only while the scene lives.
  SceneObject& at(std::string_view path) const {
    SceneObject* o = scene->findPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  // Members are destroyed in reverse order, so the scene goes before the runtime it was loaded
  // with. Swapping the two declarations would turn that round.
  Runtime runtime;
  std::unique_ptr<Scene> scene;
};

TEST_F(LoadedArena, BuildsTheTreeWithNamesTagsLayersActivityAndTransforms) {
  // The name comes from the path given with the text: "scenes/arena.yaml" loses its folder and its
  // extension.
  EXPECT_EQ(scene->name(), "arena");
  EXPECT_FLOAT_EQ(scene->settings.fixedStep, 0.01f);
  EXPECT_TRUE(scene->settings.queriesHitTriggers);
  EXPECT_EQ(scene->settings.gravity, Vec3(0, -20, 0));

  // Only top-level entries count as roots, so Gun, Hud, Ammo and Mini are not among the five.
  ASSERT_EQ(scene->rootCount(), 5u);
  std::vector<std::string> roots;
  for (size_t i = 0; i < scene->rootCount(); ++i) roots.push_back(scene->root(i).name);
  // Roots keep the order of the file. The third entry gives no name and so appears under its
  // template's name, Zombie.
  EXPECT_EQ(roots, (std::vector<std::string>{"Player", "Zombie1", "Zombie", "Chief", "UI"}));

  SceneObject& player = at("Player");
  EXPECT_EQ(player.tag, "Player");
  EXPECT_EQ(player.layer, 3);
  EXPECT_EQ(player.transform().localPosition, Vec3(1, 2, 3));
  // The angle is compared with a tolerance because it is recovered by trigonometry; the position
  // above is read back exactly.
  EXPECT_NEAR(player.transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(player.transform().localScale, Vec3(2));
  SceneObject& gun = at("Player/Gun");
  EXPECT_EQ(gun.parent(), &player);
  EXPECT_FALSE(gun.activeSelf());
  // Switching a child off does not reach up to its parent: Gun is inactive, Player stays active.
  EXPECT_TRUE(player.activeInHierarchy());
  // A child's place is relative to its parent: one up in the parent's scaled, turned frame.
  const Vec3 gunAt = gun.transform().position();
  // Gun's local (0, 1, 0) is doubled by the parent's scale to (0, 2, 0), the quarter turn about y
  // leaves it alone, and adding the parent's (1, 2, 3) gives (1, 4, 3).
  EXPECT_NEAR(gunAt.x, 1, 1e-5);
  EXPECT_NEAR(gunAt.y, 4, 1e-5);
  EXPECT_NEAR(gunAt.z, 3, 1e-5);
  EXPECT_EQ(at("UI/Hud/Ammo").parent(), &at("UI/Hud"));

  const std::vector<std::unique_ptr<Component>>& components = player.components();
  // The assertion stops the test before the indexing below could run past the end. Components keep
  // the order of the file, so index 2 is the Probe written with enabled: false.
  ASSERT_EQ(components.size(), 3u);
  EXPECT_EQ(components[0]->type().name, "Stats");
  EXPECT_EQ(components[1]->type().name, "Links");
  EXPECT_FALSE(components[2]->enabled());
}

TEST_F(LoadedArena, ReadsAValueOfEveryKind) {
  const Stats& s = *at("Player").getComponent<Stats>();
  EXPECT_TRUE(s.alive);
  EXPECT_EQ(s.lives, 3);
  EXPECT_FLOAT_EQ(s.speed, 4.5f);
  EXPECT_EQ(s.title, "Remy");
  EXPECT_EQ(s.offset, Vec2(1, 2));
  EXPECT_EQ(s.spawn, Vec3(4, 5, 6));
  EXPECT_EQ(s.tint, (Color{0.1f, 0.2f, 0.3f, 1}));  // alpha defaults to opaque
  // The file gives facing as three angles in degrees, but the field is a quaternion, so it is
  // turned back into angles before comparing.
  EXPECT_NEAR(eulerFromQuat(s.facing).y, 180, 1e-3);
  // The word Run is turned into the enumerator through the names listed in enumInfo<Gait>.
  EXPECT_EQ(s.gait, Gait::Run);
  EXPECT_EQ(s.weights, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(s.route, (std::vector<Vec3>{{0, 0, 1}, {0, 0, 2}}));
  ASSERT_EQ(s.drops.size(), 2u);
  EXPECT_EQ(s.drops[0].item, "gem");
  EXPECT_EQ(s.drops[0].count, 3);
  // UI is the last root in the file, so a reference held in a record inside a list must also wait
  // until the objects it may name exist.
  EXPECT_EQ(s.drops[0].spot.get(), &at("UI"));
  EXPECT_EQ(s.drops[1].item, "coin");
  EXPECT_EQ(s.drops[1].count, 1) << "a field the record leaves out keeps its default";
}

TEST_F(LoadedArena, ResolvesReferencesAheadInTheFileInsideInstancesAndTemplates) {
  const Links& l = *at("Player").getComponent<Links>();
  EXPECT_EQ(l.object.get(), &at("UI/Hud/Ammo"));
  // The field is a Ref<Health> while the file names only an object, so the reference lands on that
  // object's Health component.
  EXPECT_EQ(l.health.get(), at("Zombie1/Body/Head").getComponent<Health>());
  EXPECT_EQ(l.clip->length, 0.4f);
  EXPECT_EQ(l.material->name, "wall");
  SceneObject* zombie = scene->findTemplate("Zombie");
  EXPECT_EQ(l.prefab.get(), zombie);
  // A path in a template reference starts below the template's root. The result is the template's
  // own Health, not that of an instance.
  EXPECT_EQ(l.prefabHealth.get(), zombie->findChild("Body/Head")->getComponent<Health>());
  ASSERT_EQ(l.route.size(), 3u);
  EXPECT_EQ(l.route[0].get(), &at("Player"));
  // A null in a list becomes an empty reference and keeps its place, so the list still has three
  // entries and UI stays at index 2.
  EXPECT_FALSE(l.route[1]);
  EXPECT_EQ(l.route[2].get(), &at("UI"));
  // Without `component:` the field's type picks; naming the base type finds the derived one.
  Boss* chief = at("Chief").getComponent<Boss>();
  ASSERT_EQ(l.friends.size(), 2u);
  EXPECT_EQ(l.friends[0].get(), chief);
  EXPECT_EQ(l.friends[1].get(), chief);
  // Boss registers no field of its own; hp is found through its registered base, Health.
  EXPECT_FLOAT_EQ(chief->hp, 500);
}

TEST_F(LoadedArena, InstanceCopiesTheTemplateRemapsItsInsideAndTakesOverrides) {
  SceneObject& z = at("Zombie1");
  SceneObject& head = at("Zombie1/Body/Head");
  EXPECT_EQ(z.tag, "Enemy");
  // The copy is an ordinary object of the scene even though its source is a template.
  EXPECT_FALSE(z.isTemplate());
  // The instance's own position replaces the template's (0, 0, 9); the two are not added.
  EXPECT_EQ(z.transform().localPosition, Vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(z.getComponent<Health>()->hp, 80);
  // The override for Body/Head names damageFactor only, so hp keeps the template's 10 while
  // damageFactor goes from 1 to 3.
  EXPECT_FLOAT_EQ(head.getComponent<Health>()->hp, 10);
  EXPECT_FLOAT_EQ(head.getComponent<Health>()->damageFactor, 3);
  EXPECT_FALSE(at("Zombie1/Body").activeSelf());

  const Links& l = *z.getComponent<Links>();
  EXPECT_EQ(l.object.get(), &head) << "a reference inside the template names the copy's own object";
  EXPECT_EQ(l.health.get(), z.getComponent<Health>());
  EXPECT_EQ(l.prefab.get(), &at("Player")) << "a reference outside the template is kept";
  // A binding's target is remapped like a plain reference. Left on the template, the call would
  // change the template's Health instead of this zombie's.
  EXPECT_EQ(l.onUse.target.get(), z.getComponent<Health>());
  EXPECT_EQ(l.onUse.operation, Name("say"));
  ASSERT_EQ(l.route.size(), 2u);
  // List entries are remapped one at a time: the first lies inside the template and moves to this
  // copy's Body, the second lies outside and stays Player.
  EXPECT_EQ(l.route[0].get(), &at("Zombie1/Body"));
  EXPECT_EQ(l.route[1].get(), &at("Player"));

  // The second instance keeps the template's name and place; its overrides replace references.
  SceneObject& plain = at("Zombie");
  EXPECT_EQ(plain.transform().localPosition, Vec3(0, 0, 9));
  const Links& pl = *plain.getComponent<Links>();
  EXPECT_EQ(pl.object.get(), &at("Chief"));
  // An override of null clears the binding the template had set.
  EXPECT_FALSE(pl.onUse.target);
  // A list in an override replaces the whole list: the template's two entries give way to the
  // single UI, with no merging by index.
  ASSERT_EQ(pl.route.size(), 1u);
  EXPECT_EQ(pl.route[0].get(), &at("UI"));
  // Overriding one field of a record keeps the others, a reference inside the copy among them.
  EXPECT_EQ(pl.best.count, 2);
  EXPECT_EQ(pl.best.item, "axe");
  EXPECT_EQ(pl.best.spot.get(), &at("Zombie/Body"));
  EXPECT_EQ(l.best.spot.get(), &at("Zombie1/Body"));
  // The override does not mention health, so this reference is still the one remapped to the copy.
  EXPECT_EQ(pl.health.get(), plain.getComponent<Health>());

  SceneObject& mini = at("UI/Mini");
  EXPECT_EQ(mini.transform().localPosition, Vec3(0, 1, 0));
  EXPECT_EQ(mini.transform().localScale, Vec3(0.5f));
  EXPECT_EQ(mini.getComponent<Links>()->object.get(), &at("UI/Mini/Body/Head"));
  // The children listed with an instance come after those copied from the template: Body is at
  // index 0 and Hat at index 1.
  ASSERT_EQ(mini.childCount(), 2u);
  EXPECT_EQ(mini.child(1).name, "Hat");

  // The template itself is untouched by its instances' overrides.
  SceneObject& t = *scene->findTemplate("Zombie");
  // Zombie1 overrides hp to 80, damageFactor to 3 and Body to inactive, so the checks here would
  // catch an override written through to shared template state.
  EXPECT_FLOAT_EQ(t.getComponent<Health>()->hp, 50);
  EXPECT_FLOAT_EQ(t.findChild("Body/Head")->getComponent<Health>()->damageFactor, 1);
  EXPECT_TRUE(t.findChild("Body")->activeSelf());
  EXPECT_EQ(t.getComponent<Links>()->object.get(), t.findChild("Body/Head"));
  // A component inside a template is described by a template: prefix, the template's name and the
  // component's type, which tells it apart from one on the instance also named Zombie.
  EXPECT_EQ(describeHandle(t.getComponent<Links>()->onUse.target.id()), "template:Zombie#Health");
}

TEST_F(LoadedArena, BindingsCallTheirOperationsWithTheirArguments) {
  Health& z = *at("Zombie1").getComponent<Health>();
  // One press runs the three bindings of onPress: say and point on Zombie1, then hit on Chief.
  // Together they pass a text, an object reference and no argument at all.
  at("UI/Hud/Ammo").getComponent<Button>()->press();
  EXPECT_EQ(z.said, (std::vector<std::string>{"ouch"}));
  EXPECT_EQ(z.pointedAt.get(), &at("Player/Gun"));
  // Boss gets hit from its base Health, and one hit takes its hp from 500 to 499.
  EXPECT_FLOAT_EQ(at("Chief").getComponent<Boss>()->hp, 499);

  callBinding(at("Player").getComponent<Links>()->onUse);
  // Zombie1 starts from its overridden 80, and the press above did not touch its hp. The argument
  // 7 is taken off unscaled, since damage() does not use damageFactor.
  EXPECT_FLOAT_EQ(z.hp, 80 - 7);
  callBinding(at("Zombie1").getComponent<Links>()->onUse);
  // This binding was copied from the template and remapped. The line is added after "ouch" on
  // Zombie1's own Health; a target left on the template would leave this list with one entry.
  EXPECT_EQ(z.said, (std::vector<std::string>{"ouch", "braaains"}));
}

TEST_F(LoadedArena, AssetsBelongToTheSceneAndLinkToEachOther) {
  // findAsset looks up by name whatever the kind, so the cast checks the kind as well: a missing
  // asset and one of another kind both give null and stop the test.
  auto* wall = dynamic_cast<Material*>(scene->findAsset("wall"));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(wall->textureOffset, Vec2(0.5f, 0));
  ASSERT_TRUE(wall->texture);
  EXPECT_EQ(wall->texture->width, 64);
  EXPECT_EQ(wall->texture->height, 32);
  // Comparing pointers shows that the sprite and the material share one texture object, where
  // equal sizes would also pass for two copies.
  EXPECT_EQ(dynamic_cast<Sprite*>(scene->findAsset("crosshair"))->texture.get(), wall->texture.get());

  auto* zombie = dynamic_cast<AnimatorController*>(scene->findAsset("zombie"));
  ASSERT_NE(zombie, nullptr);
  EXPECT_EQ(zombie->defaultState, "idle");
  const AnimationState* attack = zombie->find("attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->length, 1.5f);
  // The attack state leaves loop out, so it reads as false, while idle sets it to true.
  EXPECT_FALSE(attack->loop);
  EXPECT_EQ(attack->speedParameter, "attackSpeed");
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.5f);
  EXPECT_EQ(attack->events[0].operation, Name("hit"));
  EXPECT_EQ(attack->next, "idle");
  EXPECT_TRUE(zombie->find("idle")->loop);

  // An override names what changes and keeps the rest of the base's state.
  auto* fast = dynamic_cast<OverrideController*>(scene->findAsset("fastZombie"));
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->base.get(), zombie);
  ASSERT_EQ(fast->overrides.size(), 1u);
  // The override's length of 0.75 replaces the base's 1.5. The two checks after it read what only
  // the base state gives: the next state and the single event.
  EXPECT_FLOAT_EQ(fast->overrides[0].length, 0.75f);
  EXPECT_EQ(fast->overrides[0].next, "idle");
  EXPECT_EQ(fast->overrides[0].events.size(), 1u);

  // The reference is copied out first, because the component holding it dies with the scene. After
  // the reset it must read as empty instead of dangling. This comes last, as wall, zombie and the
  // other raw pointers above are invalid from then on.
  Ref<AudioClip> clip = at("Player").getComponent<Links>()->clip;
  scene.reset();
  EXPECT_FALSE(clip) << "the scene owns its assets";
}

TEST_F(LoadedArena, NothingWakesBeforeEveryReferenceIsResolvedAndTemplatesNeverWake) {
  // Player's reference names UI/Hud/Ammo, the last object in the file, so the flag can be true
  // only if awake ran after that object was built and the reference resolved.
  EXPECT_TRUE(at("Player").getComponent<Links>()->objectSetInAwake);
  EXPECT_TRUE(at("Zombie1").getComponent<Links>()->objectSetInAwake);
  // The template's reference is set, as an earlier test shows, so false here means that awake did
  // not run on it, not that it found nothing.
  EXPECT_FALSE(scene->findTemplate("Zombie")->getComponent<Links>()->objectSetInAwake);
  EXPECT_EQ(Probe::awakes, 1) << "a disabled component still wakes, once";
}

TEST(LoadText, AnAssetKindIsReadFromItsRegistrationAlone) {
  registerTestTypes();
  Runtime runtime;
  auto scene = loadSceneText(runtime, R"(
assets:
  palettes:
    - {name: dusk, colors: [[1, 0, 0], [0, 0, 1, 0.5]], swatches: [bricks, bricks], prize: {item: gem}}
  textures:
    - {name: bricks}
)",
                             "palettes.yaml");
  const auto* dusk = dynamic_cast<const Palette*>(scene->findAsset("dusk"));
  ASSERT_NE(dusk, nullptr);
  // A colour takes three or four numbers: the first gets an alpha of 1, the second keeps its 0.5.
  EXPECT_EQ(dusk->colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
  ASSERT_EQ(dusk->swatches.size(), 2u);
  // The swatches name a texture declared further down, and naming it twice gives two references to
  // the same object.
  EXPECT_EQ(dusk->swatches[1].get(), scene->findAsset("bricks"));
  EXPECT_EQ(dusk->prize.item, "gem");

  const auto* kind = types().findAssetSection("palettes");
  ASSERT_NE(kind, nullptr);
  // A kind can be found from its section in the file or from a loaded asset, and both ways must
  // lead to the same registration entry.
  EXPECT_EQ(kind, types().assetKindOf(*dusk));
  EXPECT_EQ(kind->name, "Palette");
  EXPECT_EQ(kind->doc, "colours to pick from");
  // The platform's types are registered before Palette, so the front of the list is one of theirs.
  EXPECT_EQ(types().assetKinds().front()->section, "audioClips") << "the engine's kinds, in registration order";
}

// A template may hold instances of templates declared before it (a rig holding its guns): each
// of its own instances copies them again, every reference inside mapped to that copy.
TEST(LoadText, TemplatesHoldInstancesOfOtherTemplates) {
  registerTestTypes();
  Runtime runtime;
  auto scene = loadSceneText(runtime, R"(
templates:
  - name: Gun
    components: [{type: Links, object: {template: Gun, path: Barrel}, prefab: {object: Player}}]
    children: [{name: Barrel, components: [{type: Health, hp: 5}]}]
  - name: Rig
    components: [{type: Links, object: {template: Rig, path: Hand/Rifle/Barrel}}]
    children:
      - name: Hand
        children:
          - instance: Gun
            name: Rifle
            overrides: [{path: Barrel, component: Health, fields: {hp: 7}}]
objects:
  - name: Player
  - {instance: Rig, name: RigA}
  - {instance: Rig, name: RigB, position: [5, 0, 0]}
)",
                             "rigs.yaml");
  const SceneObject& rig = *scene->findTemplate("Rig");
  EXPECT_TRUE(rig.findChild("Hand/Rifle")->isTemplate()) << "the gun inside a template is template state";
  // The path goes through Rifle, the name given to the gun instance inside the rig, so the
  // instance must be in place under that name before the reference can resolve.
  EXPECT_EQ(rig.getComponent<Links>()->object.get(), rig.findChild("Hand/Rifle/Barrel"));
  // Two copies are needed to expose a bad mapping: with only one, a reference that leads into
  // another copy would go unseen.
  for (const char* name : {"RigA", "RigB"}) {
    SCOPED_TRACE(name);
    SceneObject& copy = *scene->findPath(name);
    SceneObject& barrel = *scene->findPath(std::string(name) + "/Hand/Rifle/Barrel");
    EXPECT_FALSE(barrel.isTemplate());
    EXPECT_EQ(copy.getComponent<Links>()->object.get(), &barrel);
    const Links& gun = *scene->findPath(std::string(name) + "/Hand/Rifle")->getComponent<Links>();
    // Gun's reference first goes from Gun's Barrel to the one under Rig's Rifle, then from there
    // to the Barrel of this RigA or RigB.
    EXPECT_EQ(gun.object.get(), &barrel) << "the inner template's own reference, mapped twice";
    EXPECT_EQ(gun.prefab.get(), scene->findPath("Player")) << "outside both templates: kept";
    EXPECT_FLOAT_EQ(barrel.getComponent<Health>()->hp, 7) << "the override inside the template is copied too";
  }
  // Rig's override to 7 changes the gun held by Rig, so the Gun template still reads its own 5.
  EXPECT_FLOAT_EQ(scene->findTemplate("Gun")->findChild("Barrel")->getComponent<Health>()->hp, 5);
}

// An override with children adds objects below any object of the copy. Inside a template the
// added objects are template state like the rest, so each of its instances gets its own,
// references mapped; an instance in the world may add more and point into either.
TEST(LoadText, OverridesAddChildrenBelowTheCopysDescendants) {
  registerTestTypes();
  Runtime runtime;
  auto scene = loadSceneText(runtime, R"(
templates:
  - name: Gun
    components: [{type: Links}]
    children: [{name: Grip}]
  - name: Holder
    children:
      - name: Guns
        children:
          - instance: Gun
            name: AK
            overrides:
              - path: Grip
                children:
                  - name: Fire
                    components: [{type: Links, object: {template: Holder, path: Guns/AK}, health: {object: Boss}}]
objects:
  - {name: Boss, components: [{type: Boss}]}
  - {instance: Holder, name: Left}
  - instance: Holder
    name: Right
    overrides:
      - path: Guns/AK/Grip/Fire            # what the template's own override added
        component: Links
        fields: {object: {object: Right/Guns}}
      - path: Guns/AK
        children:
          - name: Scope
            components: [{type: Links, object: {object: Right/Guns/AK/Grip/Fire}}]
      - path: Guns/AK
        component: Links
        fields: {object: {object: Right/Guns/AK/Scope}}
)",
                             "holders.yaml");
  // The object carries only a Boss component, which the request for a Health finds because Boss
  // derives from it.
  const Health* boss = scene->findPath("Boss")->getComponent<Health>();
  const SceneObject& leftAk = *scene->findPath("Left/Guns/AK");
  const Links& leftFire = *scene->findPath("Left/Guns/AK/Grip/Fire")->getComponent<Links>();
  EXPECT_EQ(leftFire.object.get(), &leftAk) << "mapped to this copy's gun";
  EXPECT_EQ(leftFire.health.get(), boss);
  EXPECT_EQ(leftAk.childCount(), 1u) << "the other instance's children stay its own";

  const SceneObject& rightAk = *scene->findPath("Right/Guns/AK");
  // Grip comes from the Gun template and Scope from Right's override, which makes two; Left has no
  // such override and keeps Grip alone.
  ASSERT_EQ(rightAk.childCount(), 2u);
  EXPECT_EQ(rightAk.child(1).name, "Scope") << "after the template's children";
  // The template pointed Fire at Guns/AK. Right's override redirects it to Right/Guns, so an
  // override can reach objects that another override added.
  EXPECT_EQ(scene->findPath("Right/Guns/AK/Grip/Fire")->getComponent<Links>()->object.get(),
            scene->findPath("Right/Guns"));
  EXPECT_EQ(rightAk.child(1).getComponent<Links>()->object.get(), scene->findPath("Right/Guns/AK/Grip/Fire"));
  // The AK's reference names Scope, which exists only because of another override of the same
  // instance, so added children must be built before references are resolved.
  EXPECT_EQ(rightAk.getComponent<Links>()->object.get(), &rightAk.child(1));
  EXPECT_TRUE(scene->findTemplate("Holder")->findChild("Guns/AK/Grip/Fire")->isTemplate());
}

TEST(LoadText, FieldsUnderFieldsMayShareANameWithTheEntrysOwnKeys) {
  registerTestTypes();
  Runtime runtime;
  auto scene = loadSceneText(runtime, R"(
objects:
  - name: Tank
    components:
      - {type: Kind, enabled: false, fields: {type: Crawl}}
)", "kinds.yaml");
  // The outer type picks the component class and the one under fields sets the member called type;
  // enabled stays beside the outer type because it belongs to the entry.
  const Kind* k = scene->findPath("Tank")->getComponent<Kind>();
  EXPECT_EQ(k->type, Gait::Crawl);
  EXPECT_FALSE(k->enabled());
  const auto errors = validateSceneText(runtime, "objects: [{name: T, components: [{type: Kind, fields: {kind: Run}}]}]\n",
                                        "kinds.yaml");
  ASSERT_EQ(errors.size(), 1u);
  // Lines and columns count from 1, and column 56 is the k of the key kind inside fields. The path
  // after it runs object, component, field.
  EXPECT_STREQ(errors[0].what(), "kinds.yaml:1:56: T/Kind/kind: Kind has no field 'kind'");
}

TEST(LoadFile, NamesTheSceneAfterTheFileAndReportsAMissingOne) {
  registerTestTypes();
  Runtime runtime;
  TempDir dir;
  const auto scene = loadSceneFile(runtime, dir.write("yard.yaml", "objects:\n  - name: Shed\n"));
  EXPECT_EQ(scene->name(), "yard");
  EXPECT_NE(scene->findPath("Shed"), nullptr);

  // The folder exists but this file is never written, so the load fails on the file itself.
  const std::string missing = (dir.path / "nope.yaml").string();
  // If nothing is thrown, the catch block is skipped and its check never runs, so ADD_FAILURE has
  // to report that case.
  try {
    loadSceneFile(runtime, missing);
    ADD_FAILURE() << "a missing file loads";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ":1:1: no such file");
  }
  // Validation returns the same problem as an entry in its list where loading throws it.
  const std::vector<SceneError> errors = validateSceneFile(runtime, missing);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, missing);
}

}  // namespace
}  // namespace scenefiletest
