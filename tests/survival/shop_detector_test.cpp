// The shop stations: the price tables, each station's offer and price as the player sees it,
// what F buys and what it charges, the upgrade levels up to their top, the warnings, and the
// rig's missing pieces.
#include "survival/shop_detector.h"

#include <gtest/gtest.h>

#include "core/fund_system.h"
#include "core/sound_manager.h"
#include "platform/core/events.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;
using isledrop::FundSystem;
using isledrop::Shop;
using isledrop::ShopDetector;
using isledrop::ShopType;
using isledrop::Weapon;
using isledrop::WeaponBase;
using isledrop::WeaponManager;

// Keeps each purchase event in the order it was sent, so a test can compare the whole list and
// notice a sale that was announced twice or at the wrong price. The event carries its price as a
// number, cast to int here for exact comparison.
struct Purchases : EventListener {
  std::vector<std::pair<std::string, int>> bought;  // item, price
  void onEvent(const Event& e) override {
    if (e.kind == "purchase") bought.emplace_back(e.text("item"), static_cast<int>(e.number("price")));
  }
};

// The survival rig facing a station 3 m ahead: the funds on "Survivor", the detector on its
// view with the weapon holder (all four weapons, the pistol drawn) and the sound player.
struct Arena {
  // The world comes first because the members below are built from it, in the order they are
  // declared. The holder has to precede the guns, since gun() parents them to it, and the listener
  // goes last, so that it is destroyed before both the list it feeds and the world.
  gametest::GameWorld w;
  Text& shopText = w.widget<Text>("UI/InGameUI/Info/ShopText");
  Text& warningText = w.widget<Text>("UI/InGameUI/Info/WarningText");
  Text& ammoText = w.widget<Text>("UI/InGameUI/WeaponStatus/AmmoText");
  SceneObject& survivor = w.object("Survivor");
  FundSystem& funds = survivor.addComponent<FundSystem>();
  SceneObject& view = w.object("View", &survivor);
  SceneObject& holder = w.object("WeaponHolder", &view);
  WeaponBase& glock = gun("Glock");
  WeaponBase& akm = gun("AKM");
  WeaponBase& mp5k = gun("MP5K");
  WeaponBase& m870 = gun("M870");
  WeaponManager& manager = holder.addComponent<WeaponManager>();
  SceneObject& soundPlayer = w.object("SoundManager", &view);
  ShopDetector& detector = view.addComponent<ShopDetector>();
  SceneObject& station = w.object("Station");
  Shop& shop = station.addComponent<Shop>();
  Purchases heard;
  ScopedListener listening{w.runtime.events(), heard};

  Arena() {
    soundPlayer.addComponent<isledrop::SoundManager>();
    station.tag = "Shop";
    // Straight ahead of the view and inside the 5 m range set below. The wall, 3 m away along +X,
    // is reached only after a turn of 90 degrees, and nothing stands behind the view, so look(0),
    // look(90) and look(180) give a station, a plain obstacle and open space.
    station.transform().setPosition({0, 1, 3});
    station.addComponent<BoxCollider>();
    SceneObject& wall = w.object("Wall");  // to the right, within range
    wall.transform().setPosition({3, 1, 0});
    wall.addComponent<BoxCollider>();
    detector.shootPoint = &view;  // the ray runs 1 m above the view, through the station
    detector.detectRange = 5;
    detector.purchasedSound = &w.clip("bought", 0.5f);
    shop.title = "Title";
    shop.description = "Text";
    // Enough for the costliest run in these tests, ten pistol upgrades at 2750 in all, so that
    // money matters only where a test lowers it.
    funds.fund = 10000;
    // The shop's weapons start with the scene and are put away at once.
    w.frames(1);
    // The pistol is left out and stays in hand, which is why tests that never call inHand() buy
    // for the Glock.
    for (WeaponBase* put : {&akm, &mp5k, &m870}) put->Unload();
    w.run(0.5);
  }
  // All the guns share the same ammunition figures, so the expected counts hold for whichever is
  // in hand: a reserve of 60 at the start, and 60 + 20 = 80 after a visit to the ammunition
  // station.
  WeaponBase& gun(std::string name) {
    SceneObject& o = w.object(name, &holder);
    auto& weapon = o.addComponent<WeaponBase>();
    weapon.weaponName = name;
    weapon.startBullets = 60;
    weapon.bulletsPerMag = 20;
    return weapon;
  }
  // `weapon` in hand from the primary slot.
  void inHand(Weapon weapon, WeaponBase& object) {
    manager.primaryWeapon = manager.currentWeapon = weapon;
    manager.primaryWeaponGO = manager.currentWeaponGO = &object.object();
    object.object().setActive(true);
  }
  void sells(ShopType type, int price = 0) {
    shop.shopType = type;
    shop.price = price;
  }
  void look(float degreesRight) {
    view.transform().setRotation(glm::angleAxis(glm::radians(degreesRight), Vec3{0, 1, 0}));
    w.frames(1);
  }
  // Holds the key for one frame and releases it for another, so that the next call counts as a new
  // press. A call therefore moves the world on by two frames, which the timing tests have to allow
  // for.
  void pressF() {
    w.runtime.input().setHeld(Name("F"), true);
    w.frames(1);
    w.runtime.input().setHeld(Name("F"), false);
    w.frames(1);
  }
  // Counts over the whole life of the world, not since the last call.
  int soldSounds() {
    int n = 0;
    for (const AudioPlay& p : w.plays()) n += p.clipName == "bought";
    return n;
  }
};

// An upgrade costs the weapon's base times one more than the level already reached: the AKM asks
// 150 at level 0 and 150 * 10 = 1500 at level 9. None and a number without a row of its own both
// fall back to 100 for either price.
TEST(ShopDetector, PriceTablesByTheWeaponInHand) {
  struct Row {
    Weapon weapon;
    int ammo, upgradeBase;
  };
  for (const Row& r :
       {Row{Weapon::Glock, 90, 50}, Row{Weapon::AKM, 250, 150}, Row{Weapon::MP5K, 150, 75}, Row{Weapon::M870, 200, 100},
        Row{Weapon::None, 100, 100}, Row{static_cast<Weapon>(9), 100, 100}}) {
    SCOPED_TRACE(static_cast<int>(r.weapon));
    EXPECT_EQ(ShopDetector::GetAmmoPrice(r.weapon), r.ammo);
    EXPECT_EQ(ShopDetector::GetUpgradePrice(r.weapon, 0), r.upgradeBase);
    EXPECT_EQ(ShopDetector::GetUpgradePrice(r.weapon, 9), r.upgradeBase * 10);
  }
}

TEST(ShopDetector, ShowsEachStationsOfferWithItsPrice) {
  struct Case {
    const char* name;
    ShopType type;
    int stationPrice;
    Weapon weapon;
    // The level already owned, while the title names the one on sale: 2 is shown as "Lv3", and on
    // the AKM it costs 150 * 3 = 450. At 10 nothing is left to sell, so the message replaces both
    // title and price. Rows with a station price of 999 show that ammunition and damage upgrades
    // ignore it.
    int level;  // of the upgrade the station sells
    std::string shown;
  };
  const Case cases[] = {
      {"ammo, pistol", ShopType::AMMO, 0, Weapon::Glock, 0, "Title\n(90$)\n\nText\n\n"},
      {"ammo, AKM", ShopType::AMMO, 999, Weapon::AKM, 0, "Title\n(250$)\n\nText\n\n"},
      {"ammo, MP5K", ShopType::AMMO, 0, Weapon::MP5K, 0, "Title\n(150$)\n\nText\n\n"},
      {"ammo, M870", ShopType::AMMO, 0, Weapon::M870, 0, "Title\n(200$)\n\nText\n\n"},
      {"damage, pistol, first level", ShopType::UPGRADE_DAMAGE, 999, Weapon::Glock, 0, "Title Lv1\n(50$)\n\nText\n\n"},
      {"damage, pistol, last level", ShopType::UPGRADE_DAMAGE, 0, Weapon::Glock, 9, "Title Lv10\n(500$)\n\nText\n\n"},
      {"damage, pistol, at the top", ShopType::UPGRADE_DAMAGE, 0, Weapon::Glock, 10, "Your weapon is fully upgraded."},
      {"damage, M870", ShopType::UPGRADE_DAMAGE, 0, Weapon::M870, 0, "Title Lv1\n(100$)\n\nText\n\n"},
      {"recoil, AKM", ShopType::UPGRADE_RECOIL, 0, Weapon::AKM, 2, "Title Lv3\n(450$)\n\nText\n\n"},
      {"reload, MP5K", ShopType::UPGRADE_RELOAD, 0, Weapon::MP5K, 0, "Title Lv1\n(75$)\n\nText\n\n"},
      {"a weapon", ShopType::WEAPON_AKM, 1200, Weapon::Glock, 0, "Title\n(1200$)\n\nText\n\n"},
      {"range, the station's price", ShopType::UPGRADE_RANGE, 300, Weapon::AKM, 0, "Title\n(300$)\n\nText\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena a;
    // The guns are named exactly like the enum's values, so the name of the value finds the
    // object. A row with a weapon that has no gun under the holder would dereference null here.
    WeaponBase& weapon =
        *a.holder.findChild(*engine::enumInfo<Weapon>().nameOf(static_cast<int>(c.weapon)))->getComponent<WeaponBase>();
    a.inHand(c.weapon, weapon);
    // All three levels are set alike, so a row need not say which one its station reads. That each
    // station raises its own level is checked in the next test.
    weapon.upgradeDamage = weapon.upgradeRecoil = weapon.upgradeReload = c.level;
    a.sells(c.type, c.stationPrice);
    // The offer was last drawn before the weapon, level and station were changed; one more frame
    // redraws it.
    a.w.frames(1);
    EXPECT_EQ(a.shopText.text, c.shown);
  }
}

TEST(ShopDetector, FBuysAndChargesWhatTheStationSells) {
  struct Case {
    const char* name;
    ShopType type;
    int stationPrice;
    int* (*level)(WeaponBase&);  // the count the purchase raises, if any
    int charged;
  };
  // Each lambda captures nothing, so the unary plus below can turn it into a plain function
  // pointer. That lets a row store it, use nullptr for "raises nothing" and be compared with the
  // others.
  const auto damage = [](WeaponBase& w) { return &w.upgradeDamage; };
  const auto recoil = [](WeaponBase& w) { return &w.upgradeRecoil; };
  const auto reload = [](WeaponBase& w) { return &w.upgradeReload; };
  const Case cases[] = {
      {"damage", ShopType::UPGRADE_DAMAGE, 999, +damage, 150},
      {"recoil", ShopType::UPGRADE_RECOIL, 0, +recoil, 150},
      {"reload", ShopType::UPGRADE_RELOAD, 0, +reload, 150},
      {"magazine: no effect", ShopType::UPGRADE_MAGAZINE, 100, nullptr, 0},
      {"maximum ammunition: no effect", ShopType::UPGRADE_MAX_AMMO, 100, nullptr, 0},
      {"range: no effect", ShopType::UPGRADE_RANGE, 100, nullptr, 0},
      {"steadiness: no effect", ShopType::UPGRADE_STEADY, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena a;
    a.inHand(Weapon::AKM, a.akm);
    a.sells(c.type, c.stationPrice);
    a.pressF();
    EXPECT_EQ(a.funds.fund, 10000 - c.charged);
    // Checks all three levels for every row: the one the row names must be 1 and the others 0.
    // With nullptr none matches, so all must still be 0.
    for (auto* field : {+damage, +recoil, +reload}) EXPECT_EQ(*field(a.akm), field == c.level ? 1 : 0);
    const bool sold = c.charged > 0;
    EXPECT_EQ(a.soldSounds(), sold ? 1 : 0);
    EXPECT_EQ(a.heard.bought.size(), sold ? 1u : 0u);
    // Stations without an effect refuse silently: no charge, no sound and no warning, even with
    // ample money.
    EXPECT_EQ(a.warningText.text, "");
  }
}

// The reserve is set to 80, not raised by 80, so the 7 bullets left do not count towards it. The 5
// loaded ones stay as they are, and the price is the full 250 however much was missing.
TEST(ShopDetector, AmmunitionFillsTheReserveAndAMagazine) {
  Arena a;
  a.inHand(Weapon::AKM, a.akm);
  a.akm.bulletsLeft = 7;
  a.akm.loadedBullets = 5;
  a.sells(ShopType::AMMO);
  a.pressF();
  EXPECT_EQ(a.akm.bulletsLeft, 80);
  EXPECT_EQ(a.ammoText.text, "5 / 80");
  EXPECT_EQ(a.funds.fund, 10000 - 250);
  EXPECT_EQ(a.heard.bought, (std::vector<std::pair<std::string, int>>{{"AMMO", 250}}));
}

TEST(ShopDetector, UpgradesClimbTenLevelsAndStopAtTheTop) {
  Arena a;
  a.sells(ShopType::UPGRADE_DAMAGE);
  int spent = 0;
  for (int level = 0; level < 10; ++level) {
    a.pressF();
    // Runs through 50, 100 and so on up to 500, which makes 2750 and leaves 7250.
    spent += 50 * (level + 1);
  }
  EXPECT_EQ(a.glock.upgradeDamage, 10);
  EXPECT_EQ(a.funds.fund, 10000 - spent);
  EXPECT_EQ(a.shopText.text, "Your weapon is fully upgraded.");
  // An eleventh press at the top must neither raise the level nor take money or announce a sale.
  a.pressF();
  EXPECT_EQ(a.glock.upgradeDamage, 10);
  EXPECT_EQ(a.funds.fund, 10000 - spent);
  EXPECT_EQ(a.heard.bought.size(), 10u);
  // The levels are the weapon's own: the AKM starts again from the first.
  a.inHand(Weapon::AKM, a.akm);
  a.w.frames(1);
  EXPECT_EQ(a.shopText.text, "Title Lv1\n(150$)\n\nText\n\n");
}

TEST(ShopDetector, TooLittleMoneyChangesNothingButTheWarning) {
  Arena a;
  a.inHand(Weapon::AKM, a.akm);
  a.akm.bulletsLeft = 7;
  // One short of the AKM's 250, the closest amount that must still be refused.
  a.funds.fund = 249;
  a.sells(ShopType::AMMO);
  a.pressF();
  EXPECT_EQ(a.warningText.text, "Not enough money!");
  EXPECT_EQ(a.funds.fund, 249);
  EXPECT_EQ(a.akm.bulletsLeft, 7);
  EXPECT_EQ(a.soldSounds(), 0);
  EXPECT_TRUE(a.heard.bought.empty());
  // The two runs add up to 2.9 s; the release frame inside pressF() makes up the rest of the three
  // seconds.
  a.w.run(2.7);
  EXPECT_EQ(a.warningText.text, "Not enough money!");
  a.w.run(0.2);
  EXPECT_EQ(a.warningText.text, "") << "shown 3 s";
}

// With the presses about 2 s apart, the first warning would end at 3 s and the second at 5 s. The
// check at about 4 s falls between the two, so it fails if the first timer still clears the text.
TEST(ShopDetector, ASecondWarningStaysThreeSecondsFromItsOwnStart) {
  Arena a;
  a.funds.fund = 0;
  a.sells(ShopType::AMMO);
  a.pressF();
  a.w.run(2);
  a.pressF();
  a.w.run(2);
  EXPECT_EQ(a.warningText.text, "Not enough money!") << "the first warning's end no longer hides it";
  a.w.run(1);
  EXPECT_EQ(a.warningText.text, "");
}

TEST(ShopDetector, ABoughtWeaponTakesThePrimarySlotAndIsDrawn) {
  Arena a;
  // Nearly empty on purpose: the purchase has to bring a full 60 in reserve and 20 loaded,
  // whatever the gun held before. The reserve is the starting one, not the 80 of the ammunition
  // station.
  a.mp5k.bulletsLeft = 3;
  a.mp5k.loadedBullets = 1;
  a.sells(ShopType::WEAPON_MP5K, 800);
  a.pressF();
  EXPECT_FALSE(a.glock.object().activeSelf());
  EXPECT_FALSE(a.glock.isEnabled);
  EXPECT_TRUE(a.mp5k.object().activeSelf());
  EXPECT_TRUE(a.mp5k.isEnabled);
  EXPECT_EQ(a.manager.currentWeapon, Weapon::MP5K);
  EXPECT_EQ(a.manager.primaryWeapon, Weapon::MP5K);
  EXPECT_EQ(a.manager.currentWeaponGO.get(), &a.mp5k.object());
  EXPECT_EQ(a.manager.primaryWeaponGO.get(), &a.mp5k.object());
  // The pistol is only put away; it keeps the secondary slot and can still be drawn.
  EXPECT_EQ(a.manager.secondaryWeapon, Weapon::Glock);
  EXPECT_EQ(a.mp5k.bulletsLeft, 60);
  EXPECT_EQ(a.mp5k.loadedBullets, 20);
  EXPECT_EQ(a.funds.fund, 10000 - 800);
  EXPECT_EQ(a.heard.bought, (std::vector<std::pair<std::string, int>>{{"WEAPON_MP5K", 800}}));
}

// Either slot is enough to refuse the sale. In the secondary case the pistol stays in hand, so a
// check of the current weapon alone would sell the AKM twice.
TEST(ShopDetector, AWeaponAlreadyHeldIsNotSoldAgain) {
  for (bool asSecondary : {true, false}) {
    SCOPED_TRACE(asSecondary ? "secondary" : "primary");
    Arena a;
    if (asSecondary) {
      a.manager.secondaryWeapon = Weapon::AKM;
      a.manager.secondaryWeaponGO = &a.akm.object();
    } else {
      a.inHand(Weapon::AKM, a.akm);
    }
    a.sells(ShopType::WEAPON_AKM, 500);
    a.pressF();
    EXPECT_EQ(a.warningText.text, "You already have weapon.");
    EXPECT_EQ(a.funds.fund, 10000);
    EXPECT_TRUE(a.heard.bought.empty());
  }
}

TEST(ShopDetector, TurningToAWallKeepsTheOfferAndOpenSpaceEmptiesIt) {
  Arena a;
  a.sells(ShopType::AMMO);
  a.look(0);
  const std::string offer = a.shopText.text;
  EXPECT_FALSE(offer.empty());
  a.look(90);
  // Hitting something that is not a station leaves the old text standing, so a visible offer does
  // not mean that F will buy. Only a ray that hits nothing clears it.
  EXPECT_EQ(a.shopText.text, offer);
  a.pressF();
  EXPECT_EQ(a.funds.fund, 10000) << "a wall sells nothing";
  a.look(180);
  EXPECT_EQ(a.shopText.text, "");
}

// Each piece of the rig taken away in turn, with enough money and F pressed at an ammunition
// station (a weapon station for the missing weapon).
TEST(ShopDetector, AMissingPieceEndsTheStepThere) {
  struct Case {
    const char* name;
    void (*takeAway)(Arena&);
    ShopType station;
    // The two differ where the gap is met after the offer is drawn: without funds, or without the
    // weapon on sale, the player sees the price but F does nothing. A missing sound player stops
    // neither.
    bool offerShown, charged;
  };
  const Case cases[] = {
      {"shoot point", [](Arena& a) { a.detector.shootPoint.reset(); }, ShopType::AMMO, false, false},
      {"weapon holder", [](Arena& a) { a.holder.setParent(nullptr); }, ShopType::AMMO, false, false},
      {"weapon manager",
       [](Arena& a) {
         // The renamed holder keeps its manager, while a bare object takes over the name, so the
         // holder is found but has no manager on it.
         a.holder.name = "Holder";
         a.w.object("WeaponHolder", &a.view);
       },
       ShopType::AMMO, false, false},
      {"weapon in hand", [](Arena& a) { a.manager.currentWeaponGO.reset(); }, ShopType::AMMO, false, false},
      {"funds", [](Arena& a) { a.w.scene().destroy(a.funds); }, ShopType::AMMO, true, false},
      {"sound player", [](Arena& a) { a.soundPlayer.setParent(nullptr); }, ShopType::AMMO, true, true},
      {"the weapon sold", [](Arena& a) { a.m870.object().setParent(nullptr); }, ShopType::WEAPON_M870, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena a;
    a.sells(c.station, 400);
    // The rig has already run for over half a second, so this also covers pieces that disappear
    // during play, not just ones absent from the start.
    c.takeAway(a);
    a.w.frames(1);
    // Wipes any offer drawn earlier, so that text found below was written during the press. The
    // reserve of 7 likewise makes a refill to 80 visible.
    a.shopText.text = "";
    a.glock.bulletsLeft = 7;
    a.pressF();
    EXPECT_EQ(!a.shopText.text.empty(), c.offerShown);
    EXPECT_EQ(a.heard.bought.size(), c.charged ? 1u : 0u);
    EXPECT_EQ(a.soldSounds(), 0);
    EXPECT_EQ(a.glock.bulletsLeft, c.charged ? 80 : 7);
    EXPECT_EQ(a.manager.currentWeapon, Weapon::Glock);
    EXPECT_TRUE(a.glock.object().activeSelf());
    EXPECT_EQ(a.warningText.text, "");
  }
}

}  // namespace
