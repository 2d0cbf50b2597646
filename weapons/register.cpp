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
#include "weapons/firing.h"
#include "weapons/loadout.h"
#include "weapons/melee.h"
#include "weapons/recoil_scope_button.h"
#include "weapons/scopes.h"
#include "weapons/weapon_base.h"
#include "weapons/weapon_bob.h"

namespace isledrop {

namespace {

void registerWeaponBase(engine::TypeRegistry& registry) {
  registry.add<WeaponBase>("WeaponBase")
      .field("weaponName", &WeaponBase::weaponName)
      .field("isfiring", &WeaponBase::isfiring)
      .field("weaponType", &WeaponBase::weaponType)
      .field("reloadType", &WeaponBase::reloadType)
      .field("crosshairType", &WeaponBase::crosshairType)
      .field("fireMode", &WeaponBase::fireMode)
      .field("damage", &WeaponBase::damage)
      .field("fireRate", &WeaponBase::fireRate)
      .field("range", &WeaponBase::range)
      .field("bulletsPerMag", &WeaponBase::bulletsPerMag)
      .field("bulletsLeft", &WeaponBase::bulletsLeft)
      .field("startBullets", &WeaponBase::startBullets)
      .field("loadedBullets", &WeaponBase::loadedBullets)
      .field("pellets", &WeaponBase::pellets)
      .field("spread", &WeaponBase::spread)
      .field("bulletEjectingSpeed", &WeaponBase::bulletEjectingSpeed)
      .field("hasLastFire", &WeaponBase::hasLastFire)
      .field("recoil", &WeaponBase::recoil)
      .field("button", &WeaponBase::button)
      .field("fr", &WeaponBase::fr)
      .field("rewardText", &WeaponBase::rewardText)
      .field("weaponNameText", &WeaponBase::weaponNameText)
      .field("weaponAmmoText", &WeaponBase::weaponAmmoText)
      .field("gunimg", &WeaponBase::gunimg)
      .field("gunimg1", &WeaponBase::gunimg1)
      .field("tett", &WeaponBase::tett)
      .field("aimPos", &WeaponBase::aimPos)
      .field("aimingSpeed", &WeaponBase::aimingSpeed)
      .field("fundSystem", &WeaponBase::fundSystem)
      .field("levelSystem", &WeaponBase::levelSystem)
      .field("drySound", &WeaponBase::drySound)
      .field("gunFireSound", &WeaponBase::gunFireSound)
      .field("controller", &WeaponBase::controller)
      .field("hitParticle", &WeaponBase::hitParticle)
      .field("bulletImpact", &WeaponBase::bulletImpact)
      .field("gunSmoke", &WeaponBase::gunSmoke)
      .field("emptyCase", &WeaponBase::emptyCase)
      .field("soundManager", &WeaponBase::soundManager)
      .field("shootPoint", &WeaponBase::shootPoint)
      .field("muzzlePoint", &WeaponBase::muzzlePoint)
      .field("caseSpawnPoint", &WeaponBase::caseSpawnPoint)
      .field("muzzleflash", &WeaponBase::muzzleflash)
      .field("upgradeDamageFactor", &WeaponBase::upgradeDamageFactor)
      .field("upgradeDamage", &WeaponBase::upgradeDamage)
      .field("upgradeMagFactor", &WeaponBase::upgradeMagFactor)
      .field("upgradeMag", &WeaponBase::upgradeMag)
      .field("upgradeMaxAmmoFactor", &WeaponBase::upgradeMaxAmmoFactor)
      .field("upgradeMaxAmmo", &WeaponBase::upgradeMaxAmmo)
      .field("upgradeRangeFactor", &WeaponBase::upgradeRangeFactor)
      .field("upgradeRange", &WeaponBase::upgradeRange)
      .field("upgradeRecoilFactor", &WeaponBase::upgradeRecoilFactor)
      .field("upgradeRecoil", &WeaponBase::upgradeRecoil)
      .field("upgradeReloadFactor", &WeaponBase::upgradeReloadFactor)
      .field("upgradeReload", &WeaponBase::upgradeReload)
      .field("upgradeSteadyFactor", &WeaponBase::upgradeSteadyFactor)
      .field("upgradeSteady", &WeaponBase::upgradeSteady)
      .field("animator", &WeaponBase::animator)
      .field("fireTimer", &WeaponBase::fireTimer)
      .field("isReloading", &WeaponBase::isReloading)
      .field("isEnabled", &WeaponBase::isEnabled)
      .field("originalPos", &WeaponBase::originalPos)
      .field("crosshair", &WeaponBase::crosshair)
      .field("prefabManager", &WeaponBase::prefabManager)
      .field("spriteManager", &WeaponBase::spriteManager)
      .field("crosshairCross", &WeaponBase::crosshairCross)
      .field("crosshairCrossAim", &WeaponBase::crosshairCrossAim)
      .field("crosshairCircle", &WeaponBase::crosshairCircle)
      .field("crosshairCircleAim", &WeaponBase::crosshairCircleAim)
      .field("weaponBob", &WeaponBase::weaponBob)
      .field("sandi", &WeaponBase::sandi)
      .field("player", &WeaponBase::player)
      .field("headshotimg", &WeaponBase::headshotimg)
      .field("hsc", &WeaponBase::hsc)
      .field("hs", &WeaponBase::hs)
      .field("hasshoths", &WeaponBase::hasshoths)
      .field("blood", &WeaponBase::blood)
      .op("shoot", &WeaponBase::shoot)
      .op("StartReload", &WeaponBase::StartReload)
      .op("RefillAmmunitions", &WeaponBase::RefillAmmunitions)
      .op("Draw", &WeaponBase::Draw)
      .op("PrepareWeapon", &WeaponBase::PrepareWeapon)
      .op("Unload", &WeaponBase::Unload)
      .op("InitAmmo", &WeaponBase::InitAmmo)
      .op("UpdateAmmoText", &WeaponBase::UpdateAmmoText)
      .op("GiveRecoil", &WeaponBase::GiveRecoil)
      .op("headshot", &WeaponBase::headshot)
      .op("AdjustAimingSights", &WeaponBase::AdjustAimingSights)
      .op("DisableFire", &WeaponBase::DisableFire)
      .op("PointerDown", &WeaponBase::PointerDown)
      .op("PointerUp", &WeaponBase::PointerUp)
      .op("OnCaseOut", &WeaponBase::OnCaseOut)
      .op("OnMagIn", &WeaponBase::OnMagIn)
      .op("OnAmmoInsertion", &WeaponBase::OnAmmoInsertion)
      .op("OnFirstAmmoInsert", &WeaponBase::OnFirstAmmoInsert)
      .op("OnBeforeInsert", &WeaponBase::OnBeforeInsert)
      .op("OnAfterInsert", &WeaponBase::OnAfterInsert)
      .op("OnReloadEnd", &WeaponBase::OnReloadEnd);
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
      .field("yOffset", &WeaponBob::yOffset);
  registerFireButtons(registry);
  registerSights(registry);
  registerWeaponBase(registry);
  registerMeleeTypes(registry);
  registerLoadoutTypes(registry);
}

}  // namespace isledrop
