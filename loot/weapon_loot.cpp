/*
 * Carries out a weapon pickup when gunpickup is called, with no polling. armWeapon shows and loads
 * the weapon and sets its icon, selectInSights passes the kind to the sights, and hideOtherWeapons
 * puts the rest away. It relies on start having found the sights and the press flag. The steps are
 * ordered here instead of through finishPickup, whose removal comes at the end of the frame.
 */
#include "loot/weapon_loot.h"

#include "core/game_events.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "weapons/scopes.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {

constexpr int kBulletsPerWeapon = 100;
constexpr float kRemovalSeconds = 1;

// Each weapon kind of the item, the sights' flag for it and the sights' selection of it, in the
// order the pickup goes through them.
struct WeaponKind {
  bool ak47::*isKind;
  bool scopesandironsigh::*held;
  void (scopesandironsigh::*select)();
};
constexpr WeaponKind kWeaponKinds[] = {
    {&ak47::isak, &scopesandironsigh::isak, &scopesandironsigh::ak},
    {&ak47::ismfour, &scopesandironsigh::ismfour, &scopesandironsigh::m4a},
    {&ak47::ism4ca, &scopesandironsigh::ism4ca, &scopesandironsigh::m4c},
    {&ak47::issg, &scopesandironsigh::issg, &scopesandironsigh::sg},
    {&ak47::issn, &scopesandironsigh::issn, &scopesandironsigh::sn},
};

}  // namespace

void ak47::start() {
  findPickupFlag();
  scopeandsights = scene().find("sandi");
}

void ak47::gunpickup() {
  // The call is itself the press, so only the inside flag is tested, not the shared one.
  if (!gun) return;
  reportPickup(*this, type().name);
  armWeapon();
  playPickupAnimation();
  engine::setActive(puckupbtn, false);
  selectInSights();
  // The object lives for kRemovalSeconds more; with gun still true, another press in that time
  // would add 100 bullets again.
  gun = false;
  scene().destroy(object(), kRemovalSeconds);
  hideOtherWeapons();
  playPickupSound();
  // Clears the shared flag too, so an item that polls it afterwards does not take the same press.
  usePress();
}

void ak47::armWeapon() {
  engine::setActive(AKm, true);
  auto* weapon = engine::componentOn<WeaponBase>(AKm);
  if (!weapon) return;
  // Adds to what is loaded: 30 becomes 130, with no upper limit applied here.
  weapon->loadedBullets += kBulletsPerWeapon;
  if (auto* icon = engine::componentOn<engine::RawImage>(rawimagde)) icon->texture = weapon->tett;
}

// A selection clears the sights' other weapon flags, so with several kinds set the last wins.
void ak47::selectInSights() {
  auto* sights = engine::componentOn<scopesandironsigh>(scopeandsights);
  if (!sights) return;
  // With isak and issn both set, ak() runs first and sn() last, leaving the sniper rifle selected.
  for (const WeaponKind& kind : kWeaponKinds) {
    if (!(this->*kind.isKind)) continue;
    sights->*kind.held = true;
    (sights->*kind.select)();
  }
}

// Runs after AKm is shown, so AKm must not be among these four or it would be hidden again.
void ak47::hideOtherWeapons() {
  for (const engine::Ref<engine::SceneObject>* other : {&a, &b, &c, &d}) engine::setActive(*other, false);
}

void registerWeaponLootTypes(engine::TypeRegistry& registry) {
  registry.add<ak47>("ak47")
      .base<LootItem>()
      .field("puckupbtn", &ak47::puckupbtn, "the pick-up button, shown while the player is inside")
      .field("gun", &ak47::gun, "the player is inside and the weapon is still there")
      .field("AKm", &ak47::AKm, "the player's weapon of this kind, with its WeaponBase")
      .field("a", &ak47::a, "one of the player's other weapons, hidden on pickup")
      .field("b", &ak47::b, "another, hidden on pickup")
      .field("c", &ak47::c, "another, hidden on pickup")
      .field("d", &ak47::d, "another, hidden on pickup")
      .field("e", &ak47::e, "carried, not read")
      .field("rawimagde", &ak47::rawimagde, "the weapon-slot icon, a RawImage")
      .field("isak", &ak47::isak, "the item is the AK")
      .field("ismfour", &ak47::ismfour, "the item is the M4A1")
      .field("ism4ca", &ak47::ism4ca, "the item is the M4 carbine")
      .field("issg", &ak47::issg, "the item is the shotgun")
      .field("issn", &ak47::issn, "the item is the sniper rifle")
      .field("checknow", &ak47::checknow, "carried, not read")
      .field("scopeandsights", &ak47::scopeandsights, "carries the scopesandironsigh; looked up as \"sandi\"")
      .op("gunpickup", &ak47::gunpickup);
}

}  // namespace isledrop
