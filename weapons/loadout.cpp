/*
 * Decides what the character holds and switches the scene objects that show it. WeaponManager
 * keeps two slots, each an enum value paired with a scene object, and on a number key puts the
 * held gun away before it draws the other. The remaining classes act only when their operations
 * are called: they show and hide groups of objects, play a state on the character, strike along a
 * ray and set how fast the fire buttons re-arm. They hold no link to WeaponManager's slots, so
 * calling them leaves its current weapon as it was.
 */
#include "weapons/loadout.h"

#include "core/game_events.h"
#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "player/footstep.h"
#include "weapons/firing.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {

constexpr float kDrawDelay = 0.1f;
constexpr float kMeleeDamage = 120;
const engine::Name kKey1("1");
const engine::Name kKey2("2");

// A character reference that is empty or has no animator is skipped, so callers can go on to
// switch their objects either way.
void play(const engine::Ref<engine::SceneObject>& character, const char* state) {
  if (auto* animator = engine::componentOn<engine::Animator>(character)) animator->play(state);
}

}  // namespace

// Overwrites whatever the slots held before, then fills them in order: the secondary object has to
// be found before it is copied as the current one, and the current one has to be set before Init
// activates it.
void WeaponManager::start() {
  currentWeapon = Weapon::Glock;
  primaryWeapon = Weapon::None;
  secondaryWeapon = Weapon::Glock;
  primaryWeaponGO.reset();
  // The enumerator's name doubles as the child's name: Glock is 1, the table at the end of this
  // file gives "Glock", and the child called that becomes the slot's object. The pointer is used
  // unchecked, so the value chosen here must have an entry in that table.
  const std::string* name = engine::enumInfo<Weapon>().nameOf(static_cast<int>(secondaryWeapon));
  secondaryWeaponGO = object().findChild(*name);
  currentWeaponGO = secondaryWeaponGO;
  startRoutine(Init());
}

engine::Routine WeaponManager::Init() {
  engine::setActive(currentWeaponGO, true);
  co_await engine::seconds(kDrawDelay);
  // The current object is read after the wait, not before it, so if the slot in hand changes
  // during the 0.1 s, Draw reaches the gun held by then.
  if (auto* weapon = engine::componentOn<WeaponBase>(currentWeaponGO)) weapon->Draw();
}

void WeaponManager::update() {
  // A slot set to None ignores its key, and so does the slot already in hand, which keeps a
  // repeated press from restarting the draw. With both keys pressed in one frame the primary wins,
  // unless it is already held; then the secondary is drawn.
  if (primaryWeapon != Weapon::None && input().getKeyDown(kKey1) && currentWeapon != primaryWeapon)
    switchTo(primaryWeapon, primaryWeaponGO);
  else if (secondaryWeapon != Weapon::None && input().getKeyDown(kKey2) && currentWeapon != secondaryWeapon)
    switchTo(secondaryWeapon, secondaryWeaponGO);
}

// Unload must run before currentWeaponGO is replaced, or it would reach the new gun instead of the
// old one. The old object is not deactivated here; putting it away is left to its own Unload.
// Activation precedes Draw, without the delay Init uses.
void WeaponManager::switchTo(Weapon weapon, const engine::Ref<engine::SceneObject>& weaponObject) {
  if (auto* held = engine::componentOn<WeaponBase>(currentWeaponGO)) held->Unload();
  currentWeapon = weapon;
  currentWeaponGO = weaponObject;
  engine::setActive(currentWeaponGO, true);
  if (auto* drawn = engine::componentOn<WeaponBase>(currentWeaponGO)) drawn->Draw();
}

void weaponmanager::pickup() {
  engine::setActive(a, true);
  // The scene object's name is what gets reported as the pickup, so renaming that object changes
  // the report. With an empty reference nothing is reported, but the other objects are still
  // hidden.
  if (const engine::SceneObject* taken = a.get()) reportPickup(*this, taken->name);
  for (const auto* hidden : {&b, &c, &d, &e, &f, &g}) engine::setActive(*hidden, false);
}

void rpgandgunmanage::rpgenabled() { show(true, "rpgan"); }
void rpgandgunmanage::gunenabled() { show(false, "gunan"); }

// One flag drives all six objects, so the two sides cannot drift apart: true shows the launcher,
// its two fire buttons and the way back to the guns, false reverses each of them. Repeating a call
// leaves the visibility as it is but plays the state and the bolt sound again.
void rpgandgunmanage::show(bool rocketLauncher, const char* state) {
  engine::setActive(guns, !rocketLauncher);
  engine::setActive(rpg, rocketLauncher);
  engine::setActive(bgun, rocketLauncher);
  engine::setActive(brpg, !rocketLauncher);
  engine::setActive(rpgbtnf, rocketLauncher);
  engine::setActive(rpgbtnf2, rocketLauncher);
  play(player, state);
  if (auto* sounds = engine::componentOn<footstep>(player)) sounds->boltsound();
}

void panandkatana::pananimat() {
  play(player, "panandkat");
  engine::setActive(pan, true);
  engine::setActive(rpg, false);
  engine::setActive(pichonpan, false);
}

void panandkatana::katanimat() {
  play(player, "kat");
  engine::setActive(katana, true);
  engine::setActive(rpg, false);
  engine::setActive(pichonchaku, false);
}

// Reverses pananimat and katanimat alike, so the caller need not know which weapon was out. It
// plays no state on the character.
void panandkatana::hidepankat() {
  engine::setActive(pan, false);
  engine::setActive(katana, false);
  for (const auto* shown : {&rpg, &pichonpan, &pichonchaku}) engine::setActive(*shown, true);
}

// The blow takes health directly: no damage factor, no referer and no reward; the target's
// own tick handles its death.
void panandkatana::blow() {
  const engine::SceneObject* point = pankatpoint.get();
  if (!point) return;
  engine::RayHit hit;
  // One ray gives one hit, so a blow harms at most one target, and only within panandkatrange of
  // the point.
  if (!engine::Physics::raycast(scene(), point->transform().position(), point->transform().forward(), hit,
                                panandkatrange))
    return;
  if (hit.tag() != "Enemy") return;
  if (auto* health = engine::componentOn<HealthManager>(hit.object)) {
    // The result is not clamped: a target at 100 drops to -20. The report follows the subtraction
    // because it passes on the health that remains.
    health->health -= kMeleeDamage;
    reportDamage(*health, kMeleeDamage, health->health, player.get());
  }
}

// Toggles between the two modes, one change per call; the else keeps the second branch from
// undoing the first at once. With both flags false nothing happens. The numbers are waits in
// seconds, so smaller means faster: ak goes from 1 to 0.01 on the way to automatic, while snip and
// shot stay at 1 in both modes.
void panandkatana::gunmodechanger() {
  if (auto_) {
    setFireRates(1, 1, 1, 1, 1);
    semi = true;
    auto_ = false;
  } else if (semi) {
    setFireRates(0.01f, 0.03f, 0.02f, 1, 1);
    auto_ = true;
    semi = false;
  }
}

// The table points at the member references instead of copying them and lives only for this call.
// A button without a Firing component is skipped. Firing reads FireRATE when it schedules a
// re-arm, so a wait already running keeps its old length and the new rate counts from the next
// shot.
void panandkatana::setFireRates(float akRate, float m4carRate, float m4a1Rate, float snipRate, float shotRate) {
  const std::pair<const engine::Ref<engine::SceneObject>*, float> buttons[] = {
      {&ak, akRate}, {&m4car, m4carRate}, {&m4a1, m4a1Rate}, {&snip, snipRate}, {&shot, shotRate}};
  for (const auto& [button, rate] : buttons)
    if (auto* firing = engine::componentOn<Firing>(*button)) firing->FireRATE = rate;
}

void registerLoadoutTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponManager>("WeaponManager")
      .field("primaryWeapon", &WeaponManager::primaryWeapon,
             "primary slot; None before the first frame, then the shop's")
      .field("secondaryWeapon", &WeaponManager::secondaryWeapon, "secondary slot; Glock before the first frame")
      .field("currentWeapon", &WeaponManager::currentWeapon, "in hand, from either slot; Glock before the first frame")
      .field("primaryWeaponGO", &WeaponManager::primaryWeaponGO, "primary slot's object; none before the first frame")
      .field("secondaryWeaponGO", &WeaponManager::secondaryWeaponGO,
             "secondary slot's object: the child named after its weapon")
      .field("currentWeaponGO", &WeaponManager::currentWeaponGO, "the object in hand");
  registry.add<weaponmanager>("weaponmanager")
      .field("a", &weaponmanager::a, "shown by pickup")
      .field("b", &weaponmanager::b, "hidden by pickup")
      .field("c", &weaponmanager::c, "hidden by pickup")
      .field("d", &weaponmanager::d, "hidden by pickup")
      .field("e", &weaponmanager::e, "hidden by pickup")
      .field("f", &weaponmanager::f, "hidden by pickup")
      .field("g", &weaponmanager::g, "hidden by pickup")
      .op("pickup", &weaponmanager::pickup);
  registry.add<rpgandgunmanage>("rpgandgunmanage")
      .field("guns", &rpgandgunmanage::guns, "the guns' holder")
      .field("rpg", &rpgandgunmanage::rpg, "the rocket launcher")
      .field("bgun", &rpgandgunmanage::bgun, "the button back to the guns")
      .field("brpg", &rpgandgunmanage::brpg, "the button to the rocket launcher")
      .field("rpgbtnf", &rpgandgunmanage::rpgbtnf, "a fire button of the rocket launcher")
      .field("rpgbtnf2", &rpgandgunmanage::rpgbtnf2, "the other fire button of the rocket launcher")
      .field("player", &rpgandgunmanage::player, "the character: animator and footstep sounds")
      .op("rpgenabled", &rpgandgunmanage::rpgenabled)
      .op("gunenabled", &rpgandgunmanage::gunenabled);
  // The mode flag is registered as "auto" although the member is auto_, because auto is a C++
  // keyword and cannot name a member.
  registry.add<panandkatana>("panandkatana")
      .field("rpg", &panandkatana::rpg, "the rocket launcher, hidden while a melee weapon is out")
      .field("pan", &panandkatana::pan, "the pan")
      .field("katana", &panandkatana::katana, "the katana")
      .field("player", &panandkatana::player, "the character: animator")
      .field("pankatpoint", &panandkatana::pankatpoint, "origin and forward axis of the blow")
      .field("panandkatrange", &panandkatana::panandkatrange, "reach of the blow, m")
      .field("pichonpan", &panandkatana::pichonpan, "the pan's button, hidden while the pan is out")
      .field("pichonchaku", &panandkatana::pichonchaku, "the katana's button, hidden while the katana is out")
      .field("ak", &panandkatana::ak, "the AK's fire button")
      .field("m4car", &panandkatana::m4car, "the M4 carbine's fire button")
      .field("m4a1", &panandkatana::m4a1, "the M4A1's fire button")
      .field("snip", &panandkatana::snip, "the sniper rifle's fire button")
      .field("shot", &panandkatana::shot, "the shotgun's fire button")
      .field("semi", &panandkatana::semi, "single-shot mode is on")
      .field("auto", &panandkatana::auto_, "automatic mode is on")
      .op("panattack", &panandkatana::panattack)
      .op("katanaattack", &panandkatana::katanaattack)
      .op("pananimat", &panandkatana::pananimat)
      .op("katanimat", &panandkatana::katanimat)
      .op("hidepankat", &panandkatana::hidepankat)
      .op("gunmodechanger", &panandkatana::gunmodechanger);
}

}  // namespace isledrop

// Maps each weapon to its text and number. The numbers must match the enumerators, since start
// casts the enum to int for the lookup, and the text must match the child object's name.
template <>
const engine::EnumInfo& engine::enumInfo<isledrop::Weapon>() {
  static const EnumInfo info{{{"None", 0}, {"Glock", 1}, {"AKM", 2}, {"MP5K", 3}, {"M870", 4}}};
  return info;
}
