// What each item kind does to the player's equipment when it is taken.
#include <gtest/gtest.h>

#include "loot/ammo_loot.h"
#include "loot/flare_gun.h"
#include "loot/flare_loot.h"
#include "loot/grenade_pack_loot.h"
#include "loot/health_kit_loot.h"
#include "loot/scope_loot.h"
#include "loot/weapon_loot.h"
#include "platform/ui/widgets.h"
#include "tests/loot/loot_world.h"
#include "weapons/item_counters.h"
#include "weapons/scopes.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;
using isledrop::scopesandironsigh;
using loottest::LootWorld;
using S = scopesandironsigh;

// Items are placed here and the player walks here, so each walkTo(kSpot) ends on the item.
constexpr Vec3 kSpot{0, 0, 0};

// The player's weapon, with a full magazine once its first frame has run.
isledrop::WeaponBase& weapon(LootWorld& t, const char* name) {
  auto& gun = t.w.object(name).addComponent<isledrop::WeaponBase>();
  gun.bulletsPerMag = 30;
  return gun;
}

TEST(AmmoLoot, AddsAHundredBulletsToTheMagazineOverItsSize) {
  LootWorld t;
  isledrop::WeaponBase& gun = weapon(t, "AKM");
  auto& box = t.place<isledrop::ammopickup>("ammo box", kSpot);
  box.ammo = &gun.object();
  t.frames(1);
  // Read after the first frame, because that is when the magazine is filled. The box then adds its
  // hundred with no cap at bulletsPerMag, so 30 would become 130.
  const int before = gun.loadedBullets;
  // The press comes before the player arrives and stays in force until an item is taken, so
  // reaching the spot completes the pick-up.
  t.press();
  t.walkTo(kSpot);
  EXPECT_EQ(gun.loadedBullets, before + 100);
}

TEST(HealthKitLoot, ShowsTheHelmetAndAddsOneKit) {
  LootWorld t;
  SceneObject& helmet = t.hidden("Helmet");
  auto& kits = t.w.object("kits").addComponent<isledrop::grenadevalue>();
  // Starting from 2 tells adding a kit from setting the counter to 1.
  kits.gv = 2;
  auto& kit = t.place<isledrop::healtkit>("health kit", kSpot);
  kit.Helmet = &helmet;
  kit.mainca = &kits.object();
  t.frames(1);
  t.press();
  t.walkTo(kSpot);
  EXPECT_TRUE(helmet.activeSelf());
  EXPECT_EQ(kits.gv, 3);
}

TEST(GrenadePackLoot, AddsItsContentsToItsCounter) {
  LootWorld t;
  auto& rockets = t.w.object("rockets").addComponent<isledrop::grenadevalue>();
  rockets.gv = 1;
  auto& pack = t.place<isledrop::grenadepk>("rocket pack", kSpot);
  pack.grpg = &rockets.object();
  // The amount comes from the pack itself: 1 already there and 4 from the pack make 5.
  pack.gpv = 4;
  t.frames(1);
  t.press();
  t.walkTo(kSpot);
  EXPECT_EQ(rockets.gv, 5);
}

TEST(FlareLoot, AddsAFlareAndShowsTheFlareGunsButton) {
  LootWorld t;
  auto& launcher = t.w.object("flare gun").addComponent<isledrop::flaregun>();
  SceneObject& fire = t.hidden("flare button");
  auto& flare = t.place<isledrop::flareloot>("flare", kSpot);
  flare.flaregun = &launcher.object();
  flare.flareshoott = &fire;
  t.frames(1);
  t.press();
  t.walkTo(kSpot);
  EXPECT_EQ(launcher.flareno, 1);
  EXPECT_TRUE(fire.activeSelf());
}

TEST(ScopeLoot, GrantsTheFirstScopeKindSetInItsOrder) {
  // Pointers to members let one table name both the flags set on the item and the single flag
  // expected on the sights.
  struct Case {
    std::vector<bool isledrop::scopeloot::*> kinds;
    bool S::*granted;
  };
  using L = isledrop::scopeloot;
  // The first five cases set one kind each. The last two set several, listed out of order, to show
  // that the item's own order decides: red dot, holo, 4x, 6x, 8x. With 8x, holo and 6x set, holo
  // wins.
  const Case cases[] = {
      {{&L::isreddotsight}, &S::haspickedupakscope},
      {{&L::isholo}, &S::haspickedupsgscope},
      {{&L::is4x}, &S::haspickedupm4cscope},
      {{&L::is6x}, &S::haspickedupm4ascope},
      {{&L::is8x}, &S::haspickedupsnscope},
      {{&L::is8x, &L::isholo, &L::is6x}, &S::haspickedupsgscope},
      {{&L::is8x, &L::is4x, &L::isreddotsight, &L::isholo, &L::is6x}, &S::haspickedupakscope},
  };
  bool S::*const all[] = {&S::haspickedupakscope, &S::haspickedupsgscope, &S::haspickedupm4cscope,
                          &S::haspickedupm4ascope, &S::haspickedupsnscope};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    LootWorld t;
    // The object has to bear this name and exist before the first frame, since the item finds the
    // sights by it.
    auto& sights = t.w.object("sandi").addComponent<scopesandironsigh>();
    auto& scope = t.place<L>("scope", kSpot);
    for (bool L::*kind : cases[i].kinds) scope.*kind = true;
    t.frames(1);
    EXPECT_EQ(scope.sandi.get(), &sights.object()) << "\"sandi\" found by name";
    t.press();
    t.walkTo(kSpot);
    // Checks all five flags, so the expected one must be set and the other four must stay clear.
    for (bool S::*flag : all) EXPECT_EQ(sights.*flag, flag == cases[i].granted);
    EXPECT_EQ(t.pickupSounds(), 1);
  }
}

TEST(ScopeLoot, WithoutAnyScopeKindItIsNeverTaken) {
  LootWorld t;
  const Ref<SceneObject> lying(&t.place<isledrop::scopeloot>("scope", kSpot).object());
  t.frames(1);
  t.press();
  t.walkTo(kSpot);
  // Two seconds on the spot give the item ample time to be taken. It stays, and the request stays
  // open, so a scope without a kind does not use up the press.
  t.run(2);
  EXPECT_TRUE(lying);
  EXPECT_TRUE(t.flag.shouldpickup);
}

// A rifle item, the player's five weapons (the rifle's one hidden), the slot icon and "sandi".
struct Armoury : LootWorld {
  // The members below are already built when this body runs, so it only connects them, and it runs
  // the first frame last, when all references are set.
  Armoury() {
    rifle.AKm = &ak.object();
    // Hidden, so that the pick-up switching it on can be seen; the other four stay on, so that
    // their hiding can be seen.
    ak.object().setActive(false);
    ak.tett = &w.scene().addAsset<Texture>("ak icon");
    rifle.a = &weapon(*this, "M4A1").object();
    rifle.b = &weapon(*this, "M4 carbine").object();
    rifle.c = &weapon(*this, "shotgun").object();
    rifle.d = &weapon(*this, "sniper").object();
    rifle.rawimagde = &slot.object();
    rifle.puckupbtn = &button;
    // Two selections are set beforehand, to show whether taking the rifle clears them or, without
    // sights, leaves them alone.
    sights.isak = sights.issn = true;
    frames(1);
  }
  isledrop::ak47& rifle = place<isledrop::ak47>("rifle", kSpot);
  isledrop::WeaponBase& ak = weapon(*this, "AKM");
  RawImage& slot = w.object("slot").addComponent<RawImage>();
  scopesandironsigh& sights = w.object("sandi").addComponent<scopesandironsigh>();
  SceneObject& button = hidden("pick-up button");
};

TEST(WeaponLoot, ArmsTheWeaponShowsItsIconHidesTheOthersAndTellsTheSights) {
  Armoury t;
  // The kind told to the sights comes from this flag on the item, not from the weapon it arms: the
  // weapon here is named AKM, yet ismfour is what the sights receive.
  t.rifle.ismfour = true;
  const int before = t.ak.loadedBullets;
  t.walkTo(kSpot);
  t.press();
  // The pick-up is completed by this direct call, after the player has arrived and pressed.
  t.rifle.gunpickup();
  EXPECT_TRUE(t.ak.object().activeSelf());
  EXPECT_EQ(t.ak.loadedBullets, before + 100);
  EXPECT_EQ(t.slot.texture, t.ak.tett);
  for (const Ref<SceneObject>* other : {&t.rifle.a, &t.rifle.b, &t.rifle.c, &t.rifle.d})
    EXPECT_FALSE((*other)->activeSelf());
  EXPECT_TRUE(t.sights.ismfour);
  EXPECT_FALSE(t.sights.isak || t.sights.issn) << "the selection clears the other weapons";
  EXPECT_FALSE(t.button.activeSelf());
  EXPECT_FALSE(t.flag.shouldpickup);
}

TEST(WeaponLoot, SeveralKindsAreSelectedInOrderAndTheLastStays) {
  Armoury t;
  // Each selection clears the ones before it, so with both set the sights end on issg, which is
  // selected after isak.
  t.rifle.isak = t.rifle.issg = true;
  t.walkTo(kSpot);
  t.rifle.gunpickup();
  EXPECT_TRUE(t.sights.issg);
  EXPECT_FALSE(t.sights.isak);
}

TEST(WeaponLoot, WithoutItsWeaponIconOrSightsItIsStillTakenAndHidesTheOthers) {
  Armoury t;
  t.rifle.isak = true;
  // These are cleared after the fixture's first frame, so the pick-up itself has to cope with each
  // one missing.
  t.rifle.AKm = nullptr;
  t.rifle.rawimagde = nullptr;
  t.rifle.scopeandsights = nullptr;
  const Ref<SceneObject> lying(&t.rifle.object());
  t.walkTo(kSpot);
  t.rifle.gunpickup();
  EXPECT_FALSE(t.rifle.a->activeSelf());
  EXPECT_EQ(t.slot.texture, Ref<Texture>());
  // The fixture set issn beforehand, and any selection would have cleared it.
  EXPECT_TRUE(t.sights.issn) << "the sights were not told";
  // The item is removed some time after the pick-up, and a second is enough for it to be gone.
  t.run(1);
  EXPECT_FALSE(lying);
}

}  // namespace
