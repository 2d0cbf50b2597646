/*
 * Lets the player buy from the station in front of them. Every frame `update` casts a ray, writes
 * the station's offer and, when the buy key goes down, checks the money, sells and only then
 * charges. The price passes from `offer` to `charge`, so the sum taken is the sum shown. Weapon
 * levels live on the weapon itself, while the price tables go by the manager's `currentWeapon`.
 * Warnings have their own text and a routine that clears it.
 */
#include "survival/shop_detector.h"

#include <fmt/format.h>

#include <array>

#include "core/fund_system.h"
#include "core/game_events.h"
#include "core/sound_manager.h"
#include "core/widget_lookup.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {

const engine::Name kBuyKey("F");
constexpr std::string_view kShopTag = "Shop";
// Added in world axes, so it raises the ray's start straight up however the shoot point is turned.
constexpr engine::Vec3 kEyeAboveShootPoint{0, 1, 0};
constexpr int kTopUpgradeLevel = 10;
constexpr double kWarningSeconds = 3;

struct WeaponPrices {
  Weapon weapon;
  int ammo;         // a full reserve and a magazine
  int upgradeBase;  // the first level of any upgrade
};
constexpr std::array<WeaponPrices, 4> kPriceTable = {{
    {Weapon::Glock, 90, 50},
    {Weapon::AKM, 250, 150},
    {Weapon::MP5K, 150, 75},
    {Weapon::M870, 200, 100},
}};
constexpr WeaponPrices kOtherPrices{Weapon::None, 100, 100};  // no weapon, or one the tables do not know

// Returns a reference into constant tables, so it stays valid; an unlisted weapon gets the
// fallback row, never an error.
const WeaponPrices& pricesOf(Weapon weapon) {
  for (const WeaponPrices& row : kPriceTable)
    if (row.weapon == weapon) return row;
  return kOtherPrices;
}

// Empty for ammunition and upgrades, which tells `sell` to go on to its other cases.
std::optional<Weapon> weaponSoldBy(ShopType type) {
  switch (type) {
    case ShopType::WEAPON_MP5K:
      return Weapon::MP5K;
    case ShopType::WEAPON_AKM:
      return Weapon::AKM;
    case ShopType::WEAPON_M870:
      return Weapon::M870;
    default:
      return std::nullopt;
  }
}

// The weapon's count an upgrade station raises, for the three upgrades that do something;
// null for the others.
int Firearm::*upgradeLevel(ShopType type) {
  switch (type) {
    case ShopType::UPGRADE_DAMAGE:
      return &Firearm::upgradeDamage;
    case ShopType::UPGRADE_RECOIL:
      return &Firearm::upgradeRecoil;
    case ShopType::UPGRADE_RELOAD:
      return &Firearm::upgradeReload;
    default:
      return nullptr;
  }
}

// A text that was not found is passed over, so the shop works without its labels.
void write(const engine::Ref<engine::Text>& text, std::string line) {
  if (engine::Text* t = text.get()) t->text = std::move(line);
}

}  // namespace

int ShopDetector::GetAmmoPrice(Weapon weapon) { return pricesOf(weapon).ammo; }

// Each level costs one base more than the last: for the AKM, base 150, the first costs 150, the
// fourth 600 and the tenth 1500.
int ShopDetector::GetUpgradePrice(Weapon weapon, int upgraded) { return pricesOf(weapon).upgradeBase * (upgraded + 1); }

// Does nothing for types without a count, and does not check the top level itself; `offer` has to
// do that first.
void ShopDetector::UpgradeWeapon(WeaponBase& weaponBase, ShopType upgradeType) {
  if (int Firearm::*level = upgradeLevel(upgradeType)) weaponBase.*level += 1;
}

void ShopDetector::start() {
  shopText = widgetAt<engine::Text>(scene(), "UI/InGameUI/Info/ShopText");
  warningText = widgetAt<engine::Text>(scene(), "UI/InGameUI/Info/WarningText");
}

void ShopDetector::update() {
  const Shop* shop = stationInSight();
  if (!shop) return;
  auto* manager = engine::componentOn<WeaponManager>(object().findChild("WeaponHolder"));
  if (!manager) return;
  auto* weapon = engine::componentOn<WeaponBase>(manager->currentWeaponGO);
  if (!weapon) return;
  // Made before the key is looked at, so the text follows the station and the weapon on every
  // frame in sight.
  const std::optional<int> price = offer(*shop, *manager, *weapon);
  if (!price || !input().getKeyDown(kBuyKey)) return;
  // The money sits on the parent object, not on the one that carries the detector.
  auto* funds = engine::componentOn<FundSystem>(object().parent());
  if (!funds) return;
  // Having exactly the price is enough.
  if (funds->fund < *price) {
    PrintWarning("Not enough money!");
    return;
  }
  // A refused sale returns false and costs nothing.
  if (sell(*shop, *manager, *weapon)) charge(*funds, *shop, *price);
}

// Open space empties the offer; anything in the way that is not a station leaves it as it was.
const Shop* ShopDetector::stationInSight() {
  const engine::SceneObject* eye = shootPoint.get();
  if (!eye) return nullptr;
  engine::RayHit hit;
  // The start comes from the shoot point but the direction from this object's own forward axis.
  if (!engine::Physics::raycast(scene(), eye->transform().position() + kEyeAboveShootPoint, transform().forward(), hit,
                                detectRange)) {
    write(shopText, "");
    return nullptr;
  }
  if (hit.tag() != kShopTag) return nullptr;
  // Null when an object tagged "Shop" has no `Shop`; `update` then stops as if nothing were in
  // sight.
  return hit.object->getComponent<Shop>();
}

// Writes the offer and returns its price, or nothing when there is nothing more to buy, which also
// keeps the buy key from acting.
std::optional<int> ShopDetector::offer(const Shop& shop, const WeaponManager& manager, const WeaponBase& weapon) {
  if (int Firearm::*upgrade = upgradeLevel(shop.shopType)) {
    const int level = weapon.*upgrade;
    if (level >= kTopUpgradeLevel) {
      write(shopText, "Your weapon is fully upgraded.");
      return std::nullopt;
    }
    const int price = GetUpgradePrice(manager.currentWeapon, level);
    // Shows the level being bought, not the one held: an MP5K at level 2 reads "Lv3" at 75 * 3 =
    // 225$.
    write(shopText, fmt::format("{} Lv{}\n({}$)\n\n{}\n\n", shop.title, level + 1, price, shop.description));
    return price;
  }
  // Only ammunition is priced by the weapon in hand here; the rest use the station's own price.
  const int price = shop.shopType == ShopType::AMMO ? GetAmmoPrice(manager.currentWeapon) : shop.price;
  write(shopText, fmt::format("{}\n({}$)\n\n{}\n\n", shop.title, price, shop.description));
  return price;
}

bool ShopDetector::sell(const Shop& shop, WeaponManager& manager, WeaponBase& weapon) {
  if (shop.shopType == ShopType::AMMO) {
    // With a `startBullets` of 90 and a magazine of 30 this gives 120, whether 0 or 100 were left.
    weapon.bulletsLeft = weapon.startBullets + weapon.bulletsPerMag;  // replaces what was left
    weapon.UpdateAmmoText();
    return true;
  }
  if (const std::optional<Weapon> sold = weaponSoldBy(shop.shopType)) {
    // Checked before buying, so a weapon already held is neither reset nor paid for twice.
    if (manager.HasWeapon(*sold)) {
      PrintWarning("You already have weapon.");
      return false;
    }
    return BuyWeapon(*sold);
  }
  // The offer stops at the top level, so a level here always has room for one more.
  if (upgradeLevel(shop.shopType)) {
    UpgradeWeapon(weapon, shop.shopType);
    return true;
  }
  return false;  // the magazine, ammunition, range and steadiness upgrades have no effect to sell
}

// Runs after a successful sale only. The money is taken and reported even where no `SoundManager`
// is found.
void ShopDetector::charge(FundSystem& funds, const Shop& shop, int price) {
  funds.TakeFund(price);
  reportPurchase(*this, nameOf(shop.shopType), price);
  if (auto* sounds = engine::componentOn<SoundManager>(object().findChild("SoundManager")))
    sounds->Play(purchasedSound);
}

bool ShopDetector::BuyWeapon(Weapon weapon) {
  engine::SceneObject* holder = object().findChild("WeaponHolder");
  auto* manager = engine::componentOn<WeaponManager>(holder);
  const std::string* name = engine::enumInfo<Weapon>().nameOf(static_cast<int>(weapon));
  // The weapon's object is found under the holder by its enumerator's name, so the child must be
  // named exactly so.
  engine::SceneObject* bought = manager && name ? holder->findChild(*name) : nullptr;
  auto* drawn = engine::componentOn<WeaponBase>(bought);
  // All lookups are done by now, so a failure leaves the held weapon and the manager as they were.
  if (!drawn) return false;
  // Must come before `currentWeaponGO` is replaced, since that is how the old weapon is reached.
  if (auto* held = engine::componentOn<WeaponBase>(manager->currentWeaponGO)) held->Unload();
  manager->currentWeaponGO = bought;
  manager->primaryWeaponGO = bought;
  // Object and enumerator have to change together: levels are read from the one, prices looked up
  // by the other.
  manager->currentWeapon = weapon;
  manager->primaryWeapon = weapon;
  bought->setActive(true);
  drawn->InitAmmo();
  drawn->Draw();
  return true;
}

// A new warning stops the old one's countdown, so it always stays its full 3 seconds.
void ShopDetector::PrintWarning(std::string text) {
  if (warningTextCo) stopRoutine(warningTextCo);
  write(warningText, std::move(text));
  warningTextCo = startRoutine(HideWarningText());
}

engine::Routine ShopDetector::HideWarningText() {
  co_await engine::seconds(kWarningSeconds);
  write(warningText, "");
  // Forgets the finished countdown, so the next warning does not try to stop it.
  warningTextCo = {};
}

void registerShopDetectorTypes(engine::TypeRegistry& registry) {
  registry.add<ShopDetector>("ShopDetector")
      .field("shootPoint", &ShopDetector::shootPoint, "the ray starts 1 m above it")
      .field("detectRange", &ShopDetector::detectRange, "the ray's length, m")
      .field("shopText", &ShopDetector::shopText, "\"UI/InGameUI/Info/ShopText\", looked up before the first frame")
      .field("warningText", &ShopDetector::warningText,
             "\"UI/InGameUI/Info/WarningText\", looked up before the first frame")
      .field("purchasedSound", &ShopDetector::purchasedSound, "played after every purchase")
      .op("PrintWarning", &ShopDetector::PrintWarning)
      .op("HideWarningText", &ShopDetector::HideWarningText);
}

}  // namespace isledrop
