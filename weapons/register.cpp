#include "weapons/register.h"

#include "core/fund_system.h"
#include "core/level_system.h"
#include "core/registries.h"
#include "core/reward_text.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/effects/particle_system.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "weapons/firearm.h"
#include "weapons/firing.h"
#include "weapons/loadout.h"
#include "weapons/melee.h"
#include "weapons/recoil_scope_button.h"
#include "weapons/scopes.h"
#include "weapons/throwables_register.h"
#include "weapons/weapon_base.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

namespace {

void registerFirearm(engine::TypeRegistry& registry) {
  registry.add<Firearm>("Firearm")
      .field("weaponName", &Firearm::weaponName)
      .field("weaponType", &Firearm::weaponType)
      .field("reloadType", &Firearm::reloadType)
      .field("crosshairType", &Firearm::crosshairType)
      .field("fireMode", &Firearm::fireMode)
      .field("damage", &Firearm::damage)
      .field("fireRate", &Firearm::fireRate)
      .field("range", &Firearm::range)
      .field("bulletsPerMag", &Firearm::bulletsPerMag)
      .field("bulletsLeft", &Firearm::bulletsLeft)
      .field("startBullets", &Firearm::startBullets)
      .field("loadedBullets", &Firearm::loadedBullets)
      .field("pellets", &Firearm::pellets)
      .field("spread", &Firearm::spread)
      .field("bulletEjectingSpeed", &Firearm::bulletEjectingSpeed)
      .field("hasLastFire", &Firearm::hasLastFire)
      .field("recoil", &Firearm::recoil)
      .field("button", &Firearm::button)
      .field("rewardText", &Firearm::rewardText)
      .field("weaponNameText", &Firearm::weaponNameText)
      .field("weaponAmmoText", &Firearm::weaponAmmoText)
      .field("aimPos", &Firearm::aimPos)
      .field("aimingSpeed", &Firearm::aimingSpeed)
      .field("fundSystem", &Firearm::fundSystem)
      .field("levelSystem", &Firearm::levelSystem)
      .field("drySound", &Firearm::drySound)
      .field("gunFireSound", &Firearm::gunFireSound)
      .field("controller", &Firearm::controller)
      .field("hitParticle", &Firearm::hitParticle)
      .field("bulletImpact", &Firearm::bulletImpact)
      .field("gunSmoke", &Firearm::gunSmoke)
      .field("emptyCase", &Firearm::emptyCase)
      .field("soundManager", &Firearm::soundManager)
      .field("shootPoint", &Firearm::shootPoint)
      .field("muzzlePoint", &Firearm::muzzlePoint)
      .field("caseSpawnPoint", &Firearm::caseSpawnPoint)
      .field("muzzleflash", &Firearm::muzzleflash)
      .field("upgradeDamageFactor", &Firearm::upgradeDamageFactor)
      .field("upgradeDamage", &Firearm::upgradeDamage)
      .field("upgradeMagFactor", &Firearm::upgradeMagFactor)
      .field("upgradeMag", &Firearm::upgradeMag)
      .field("upgradeMaxAmmoFactor", &Firearm::upgradeMaxAmmoFactor)
      .field("upgradeMaxAmmo", &Firearm::upgradeMaxAmmo)
      .field("upgradeRangeFactor", &Firearm::upgradeRangeFactor)
      .field("upgradeRange", &Firearm::upgradeRange)
      .field("upgradeRecoilFactor", &Firearm::upgradeRecoilFactor)
      .field("upgradeRecoil", &Firearm::upgradeRecoil)
      .field("upgradeReloadFactor", &Firearm::upgradeReloadFactor)
      .field("upgradeReload", &Firearm::upgradeReload)
      .field("upgradeSteadyFactor", &Firearm::upgradeSteadyFactor)
      .field("upgradeSteady", &Firearm::upgradeSteady)
      .field("animator", &Firearm::animator)
      .field("fireTimer", &Firearm::fireTimer)
      .field("isReloading", &Firearm::isReloading)
      .field("isEnabled", &Firearm::isEnabled)
      .field("originalPos", &Firearm::originalPos)
      .field("crosshair", &Firearm::crosshair)
      .field("prefabManager", &Firearm::prefabManager)
      .field("spriteManager", &Firearm::spriteManager)
      .field("crosshairCross", &Firearm::crosshairCross)
      .field("crosshairCrossAim", &Firearm::crosshairCrossAim)
      .field("crosshairCircle", &Firearm::crosshairCircle)
      .field("crosshairCircleAim", &Firearm::crosshairCircleAim)
      .field("weaponBob", &Firearm::weaponBob)
      .op("shoot", &Firearm::shoot)
      .op("StartReload", &Firearm::StartReload)
      .op("RefillAmmunitions", &Firearm::RefillAmmunitions)
      .op("Draw", &Firearm::Draw)
      .op("PrepareWeapon", &Firearm::PrepareWeapon)
      .op("Unload", &Firearm::Unload)
      .op("InitAmmo", &Firearm::InitAmmo)
      .op("UpdateAmmoText", &Firearm::UpdateAmmoText)
      .op("GiveRecoil", &Firearm::GiveRecoil)
      .op("AdjustAimingSights", &Firearm::AdjustAimingSights)
      .op("DisableFire", &Firearm::DisableFire)
      .op("OnCaseOut", &Firearm::OnCaseOut)
      .op("OnMagIn", &Firearm::OnMagIn)
      .op("OnAmmoInsertion", &Firearm::OnAmmoInsertion)
      .op("OnFirstAmmoInsert", &Firearm::OnFirstAmmoInsert)
      .op("OnBeforeInsert", &Firearm::OnBeforeInsert)
      .op("OnAfterInsert", &Firearm::OnAfterInsert)
      .op("OnReloadEnd", &Firearm::OnReloadEnd);
}

void registerWeaponBase(engine::TypeRegistry& registry) {
  registerFirearm(registry);
  registry.add<WeaponBase>("WeaponBase")
      .base<Firearm>()
      .field("isfiring", &WeaponBase::isfiring)
      .field("fr", &WeaponBase::fr)
      .field("gunimg", &WeaponBase::gunimg)
      .field("gunimg1", &WeaponBase::gunimg1)
      .field("tett", &WeaponBase::tett)
      .field("sandi", &WeaponBase::sandi)
      .field("player", &WeaponBase::player)
      .field("headshotimg", &WeaponBase::headshotimg)
      .field("hsc", &WeaponBase::hsc)
      .field("hs", &WeaponBase::hs)
      .field("hasshoths", &WeaponBase::hasshoths)
      .field("blood", &WeaponBase::blood)
      .op("headshot", &WeaponBase::headshot)
      .op("PointerDown", &WeaponBase::PointerDown)
      .op("PointerUp", &WeaponBase::PointerUp);
}

void registerFireButtons(engine::TypeRegistry& registry) {
  registry.add<Firing>("Firing")
      .field("isFiring", &Firing::isFiring)
      .field("stopFiring", &Firing::stopFiring)
      .field("man", &Firing::man)
      .field("bot", &Firing::bot)
      .field("FireRATE", &Firing::FireRATE)
      .field("gunscopepe", &Firing::gunscopepe)
      .field("animhik", &Firing::animhik)
      .field("hobe", &Firing::hobe)
      .field("once", &Firing::once)
      .field("sandi", &Firing::sandi)
      .field("ismoving", &Firing::ismoving)
      .op("pointerDown", &Firing::pointerDown)
      .op("pointerUp", &Firing::pointerUp)
      .op("makeFireVariableTrue", &Firing::makeFireVariableTrue)
      .op("makeFireVariableFalse", &Firing::makeFireVariableFalse);
  registry.add<fire>("fire")
      .field("sprinting", &fire::sprinting)
      .field("bf", &fire::bf)
      .field("bs", &fire::bs)
      .field("stopfiring", &fire::stopfiring)
      .op("PointerDown", &fire::PointerDown)
      .op("PointerUp", &fire::PointerUp)
      .op("shoot", &fire::shoot)
      .op("shootnot", &fire::shootnot)
      .op("scopefire", &fire::scopefire)
      .op("scopefiren", &fire::scopefiren);
}

void registerSights(engine::TypeRegistry& registry) {
  using S = scopesandironsigh;
  registry.add<S>("scopesandironsigh")
      .field("isak", &S::isak)
      .field("ismfour", &S::ismfour)
      .field("ism4ca", &S::ism4ca)
      .field("issg", &S::issg)
      .field("issn", &S::issn)
      .field("aks", &S::aks)
      .field("m4s", &S::m4s)
      .field("m4cs", &S::m4cs)
      .field("sgs", &S::sgs)
      .field("sns", &S::sns)
      .field("aksd", &S::aksd)
      .field("m4sd", &S::m4sd)
      .field("m4csd", &S::m4csd)
      .field("sgsd", &S::sgsd)
      .field("snsd", &S::snsd)
      .field("haspickedupakscope", &S::haspickedupakscope)
      .field("haspickedupm4ascope", &S::haspickedupm4ascope)
      .field("haspickedupm4cscope", &S::haspickedupm4cscope)
      .field("haspickedupsgscope", &S::haspickedupsgscope)
      .field("haspickedupsnscope", &S::haspickedupsnscope)
      .field("maincam", &S::maincam)
      .field("scopeison", &S::scopeison)
      .field("muzzleflash", &S::muzzleflash)
      .field("emptyCase", &S::emptyCase)
      .field("caseSpawnPoint", &S::caseSpawnPoint)
      .field("bulletEjectingSpeed", &S::bulletEjectingSpeed)
      .field("hobe", &S::hobe)
      .field("hokene", &S::hokene)
      .op("ak", &S::ak)
      .op("sn", &S::sn)
      .op("sg", &S::sg)
      .op("m4a", &S::m4a)
      .op("m4c", &S::m4c)
      .op("scopemechanic", &S::scopemechanic)
      .op("hoo", &S::hoo)
      .op("hij", &S::hij)
      .op("hijn", &S::hijn);
  registry.add<recoilandscopebtn>("recoilandscopebtn")
      .field("scopecontainer", &recoilandscopebtn::scopecontainer)
      .field("upRecoil", &recoilandscopebtn::upRecoil)
      .field("originalRotation", &recoilandscopebtn::originalRotation)
      .op("addrecoil", &recoilandscopebtn::addrecoil)
      .op("stoprecoil", &recoilandscopebtn::stoprecoil)
      .op("scopeon", &recoilandscopebtn::scopeon)
      .op("scopeoff", &recoilandscopebtn::scopeoff);
}

}  // namespace

void registerWeaponTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponBob>("WeaponBob")
      .field("xInit", &WeaponBob::xInit)
      .field("yInit", &WeaponBob::yInit)
      .field("xOffset", &WeaponBob::xOffset)
      .field("yOffset", &WeaponBob::yOffset)
      .op("Reset", &WeaponBob::Reset);
  registerFireButtons(registry);
  registerSights(registry);
  registerWeaponBase(registry);
  registerMeleeTypes(registry);
  registerLoadoutTypes(registry);
  registerThrowableTypes(registry);
}

}  // namespace isledrop
