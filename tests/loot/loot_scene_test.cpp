// The loot as a scene file places it: the shared flag behind its button, items with their
// volumes, the weapon's own button, the flare gun with its crate template, and the gloo wall.
#include <gtest/gtest.h>

#include "loot/airdrop.h"
#include "loot/flare_gun.h"
#include "platform/effects/particle_system.h"
#include "platform/scenefile/scene_file.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;

// Remy starts at z -20, outside each trigger volume. The ground is 1 m thick and centred at y
// -0.5, so its top lies at y 0, and the 2 m cubes centred at y 1 reach from 0 to 2. The ammo box,
// the flare and the crate's contents share UI/PickupButton, which only moves the flag on pickuplo,
// while the rifle's button calls gunpickup on the rifle itself. The objects stand 10 m apart or
// more, so a walk to one of them enters that volume alone.
constexpr const char* kScene = R"(
assets:
  audioClips:
    - {name: pickup, length: 0.5}
  animatorControllers:
    - name: moves
      states:
        - {name: idle, length: 1, loop: true}
        - {name: pickup, length: 0.5, next: idle}
        - {name: fire, length: 0.5, next: idle}
templates:
  - name: GlooWall
    components: [{type: HealthManager, gloostair: true}]
  - name: SupplyCrate
    components:
      - {type: CharacterController, height: 1}
      - type: airdrop
        cc: {template: SupplyCrate}
        para: {template: SupplyCrate, path: Parachute}
        smoke: {template: SupplyCrate, path: Marker}
        mGravity: -9.81
    children:
      - name: Parachute
      - name: Marker
        components: [{type: ParticleSystem, playOnAwake: false, loop: true}]
      - name: Contents
        components:
          - {type: BoxCollider, isTrigger: true, size: [3, 3, 3]}
          - type: ammopickup
            man: {object: remy}
            ammopickupbtn: {object: UI/PickupButton}
            ammo: {object: remy/AKM}
objects:
  - name: ground
    position: [0, -0.5, 0]
    components: [{type: BoxCollider, size: [100, 1, 100]}]
  - name: remy
    tag: Player
    position: [0, 1.1, -20]
    components:
      - {type: CharacterController}
      - {type: Animator, controller: {asset: moves}}
      - {type: AudioSource, playOnAwake: false}
      - {type: footstep, pickup: {asset: pickup}, audioSource: {object: remy}}
      - type: gloowall
        gloowallpoint: {object: remy/GlooPoint}
        gloowallp: {template: GlooWall}
        gloowallshowoff: {object: remy/GlooPreview}
    children:
      - name: AKM
        components: [{type: WeaponBase, bulletsPerMag: 30}]
      - {name: GlooPoint, position: [0, 0, 2]}
      - {name: GlooPreview, active: false}
      - name: FlareGun
        components:
          - type: flaregun
            remy: {object: remy}
            smoke: {object: remy/FlareGun/Smoke}
            flare: {object: remy/FlareGun/Flare}
            dropbtn: {object: UI/FlareButton}
            airdrop: {template: SupplyCrate}
            airdrop1: {template: SupplyCrate}
            airdrop2: {template: SupplyCrate}
            smoketransfornm: {object: remy/FlareGun}
            airdroptransfornm: {object: DropPoint}
        children:
          - name: Smoke
            components: [{type: ParticleSystem}, {type: TimedRemoval, enabled: false, lifetime: 5}]
          - name: Flare
            components: [{type: ParticleSystem}, {type: TimedRemoval, enabled: false, lifetime: 5}]
  - {name: DropPoint, position: [30, 40, 0]}
  - name: pickuplo
    components: [{type: pickuploo}]
  - name: UI
    children:
      - name: PickupButton
        active: false
        components:
          - type: Button
            onPress: [{object: pickuplo, component: pickuploo, op: PointerDown}]
            onRelease: [{object: pickuplo, component: pickuploo, op: PointerUp}]
      - name: GunPickupButton
        active: false
        components:
          - type: Button
            onPress: [{object: Rifle, component: ak47, op: gunpickup}]
      - name: FlareButton
        active: false
        components:
          - type: Button
            onPress: [{object: remy/FlareGun, component: flaregun, op: dropshouldspawn}]
      - name: GlooButton
        components:
          - type: Button
            onPress: [{object: remy, component: gloowall, op: PointerDown}]
            onRelease: [{object: remy, component: gloowall, op: PointerUp}]
  - name: AmmoBox
    position: [0, 1, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - type: ammopickup
        man: {object: remy}
        ammopickupbtn: {object: UI/PickupButton}
        ammo: {object: remy/AKM}
  - name: Flare
    position: [0, 1, 10]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - type: flareloot
        man: {object: remy}
        puckupbtn: {object: UI/PickupButton}
        flaregun: {object: remy/FlareGun}
        flareshoott: {object: UI/FlareButton}
  - name: Rifle
    position: [10, 1, 0]
    components:
      - {type: BoxCollider, isTrigger: true, size: [2, 2, 2]}
      - type: ak47
        man: {object: remy}
        puckupbtn: {object: UI/GunPickupButton}
        AKm: {object: remy/AKM}
        isak: true
)";

// Loads the scene into a fresh world for each test and runs one frame before the test touches it.
// The world is a member, so it is built before the constructor body that loads into it.
struct LootScene {
  LootScene() {
    w.runtime.setScene(loadSceneText(w.runtime, kScene, "loot.yaml"));
    frames(1);
  }
  // Dereferences the lookup unchecked, so the path must exist. Tests that expect an object to be
  // gone call findPath themselves and compare with null.
  SceneObject& at(std::string_view path) { return *w.scene().findPath(path); }
  Button& button(std::string_view path) { return *at(path).getComponent<Button>(); }
  // Sets the position outright, so nothing between the two places is entered. Remy is a root
  // object, which makes his local position the world position, and the frame lets the volumes
  // notice him.
  void walkTo(Vec3 position) {
    at("remy").transform().localPosition = position;
    frames(1);
  }
  // Held through one frame; a button that its own press removed is not released.
  void tap(std::string_view path) {
    // UI/FlareButton is removed by its own press. The Ref then turns null, where a plain pointer
    // would be left dangling for the release.
    const Ref<Button> held(&button(path));
    held->press();
    frames(1);
    if (Button* b = held.get()) b->release();
  }
  void frames(int n) { w.frames(n, 0.25f); }

  gametest::GameWorld w;
};

// Walks to the three items in turn, each watching for the press in its own way. Ammo is counted on
// the one remy/AKM: 30 at the start, 130 after the box and 230 after the rifle.
TEST(LootScene, ItemsAreTakenThroughTheButtonsTheFileBinds) {
  LootScene t;
  const auto& gun = *t.at("remy/AKM").getComponent<isledrop::WeaponBase>();
  EXPECT_EQ(gun.loadedBullets, 30);

  t.walkTo({0, 1.1f, 0});
  EXPECT_TRUE(t.at("UI/PickupButton").activeSelf());
  // The box looks at the flag once a second, and its look on entry has already passed. A tap lasts
  // one quarter-second frame and could fall between two looks, so the button stays down for a
  // whole second.
  t.button("UI/PickupButton").press();
  t.w.run(1, 0.25f);
  EXPECT_EQ(gun.loadedBullets, 130);
  EXPECT_EQ(t.w.scene().findPath("AmmoBox"), nullptr);
  EXPECT_FALSE(t.at("UI/PickupButton").activeSelf());
  // The button was hidden and not destroyed, so it can still be released. That ends this press
  // before the flare gets its own.
  t.button("UI/PickupButton").release();

  t.walkTo({0, 1.1f, 10});
  // A tap is enough here, because the flare looks at the flag every frame.
  t.tap("UI/PickupButton");
  EXPECT_EQ(t.w.scene().findPath("Flare"), nullptr);
  EXPECT_TRUE(t.at("UI/FlareButton").activeSelf());

  t.walkTo({10, 1.1f, 0});
  t.tap("UI/GunPickupButton");
  EXPECT_EQ(gun.loadedBullets, 230);
  // The rifle gives its ammo at the press, but its object stays in the scene for another second.
  t.w.run(1, 0.25f);
  EXPECT_EQ(t.w.scene().findPath("Rifle"), nullptr);
}

TEST(LootScene, TheFlareGunCallsInACrateThatFallsLandsAndIsLooted) {
  LootScene t;
  // Hands over one flare and shows the button directly, so the test does not depend on picking up
  // a flare first. Firing that single flare also removes the button.
  t.at("remy/FlareGun").getComponent<isledrop::flaregun>()->flareno = 1;
  t.at("UI/FlareButton").setActive(true);
  t.tap("UI/FlareButton");
  EXPECT_EQ(t.w.scene().findPath("UI/FlareButton"), nullptr);
  t.w.run(10.5, 0.25f);
  // All three airdrop fields name the same template, yet only one crate may be in the scene at
  // this point.
  ASSERT_EQ(t.w.rootsNamed("SupplyCrate"), 1);
  const SceneObject& crate = *t.w.scene().find("SupplyCrate");
  // Taken while the crate is still in the air, so that the landing shows as the Ref turning null.
  const Ref<SceneObject> parachute(crate.findChild("Parachute"));
  EXPECT_TRUE(parachute);
  // The fall is stepped in a hundred frames of 0.05 s, finer than the quarter seconds used
  // elsewhere.
  t.w.run(5, 0.05f);
  EXPECT_FALSE(parachute);
  // The crate's controller is 1 m high, so its centre rests half a metre above the ground's top at
  // y 0, plus a small gap that the tolerance covers.
  EXPECT_NEAR(crate.transform().position().y, 0.58f, 0.1f);
  // The marker has playOnAwake off, so it plays only if something started it, and it loops, so it
  // is still playing now.
  EXPECT_TRUE(crate.findChild("Marker")->getComponent<ParticleSystem>()->isPlaying());

  const auto& gun = *t.at("remy/AKM").getComponent<isledrop::WeaponBase>();
  // The contents' trigger is a 3 m cube around the crate's centre and reaches 1.5 m each way, so a
  // point 0.6 m above the centre is inside.
  t.walkTo(crate.transform().position() + Vec3(0, 0.6f, 0));
  t.button("UI/PickupButton").press();
  t.w.run(1, 0.25f);  // to the box's next poll
  EXPECT_EQ(gun.loadedBullets, 130) << "the crate's contents are loot like any other";
  // Only the contents are taken away. The crate itself must survive, since the test still reads
  // through its reference.
  EXPECT_EQ(crate.findChild("Contents"), nullptr);
}

// Press shows the preview and release places the wall. No frame runs in between, so both handlers
// have to act at once.
TEST(LootScene, TheGlooButtonPlacesAWallFromItsTemplate) {
  LootScene t;
  t.button("UI/GlooButton").press();
  EXPECT_TRUE(t.at("remy/GlooPreview").activeSelf());
  t.button("UI/GlooButton").release();
  EXPECT_FALSE(t.at("remy/GlooPreview").activeSelf());
  EXPECT_EQ(t.w.rootsNamed("GlooWall"), 1);
}

}  // namespace
