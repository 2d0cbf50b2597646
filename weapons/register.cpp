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
#include "weapons/melee.h"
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

}  // namespace

void registerWeaponTypes(engine::TypeRegistry& registry) {
  registry.add<WeaponBob>("WeaponBob")
      .field("xInit", &WeaponBob::xInit)
      .field("yInit", &WeaponBob::yInit)
      .field("xOffset", &WeaponBob::xOffset)
      .field("yOffset", &WeaponBob::yOffset);
  registry.add<Firing>("Firing").field("animhik", &Firing::animhik);
  registry.add<scopesandironsigh>("scopesandironsigh")
      .field("muzzleflash", &scopesandironsigh::muzzleflash)
      .field("emptyCase", &scopesandironsigh::emptyCase)
      .field("caseSpawnPoint", &scopesandironsigh::caseSpawnPoint)
      .field("bulletEjectingSpeed", &scopesandironsigh::bulletEjectingSpeed)
      .field("hokene", &scopesandironsigh::hokene)
      .field("scopeison", &scopesandironsigh::scopeison)
      .op("scopemechanic", &scopesandironsigh::scopemechanic);
  registerWeaponBase(registry);
  registerMeleeTypes(registry);
}

}  // namespace isledrop
