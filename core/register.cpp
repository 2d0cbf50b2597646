#include "core/register.h"

#include "core/fund_system.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/lastandfirstscreen.h"
#include "core/level_system.h"
#include "core/network_markers.h"
#include "core/player.h"
#include "core/registries.h"
#include "core/reward_text.h"
#include "core/soundfilesmanage.h"
#include "core/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "weapons/weapon_base.h"

namespace isledrop {

namespace {

void registerHealth(engine::TypeRegistry& registry) {
  registry.add<HealthManager>("HealthManager")
      .field("animator", &HealthManager::animator)
      .field("health", &HealthManager::health)
      .field("isPlayer", &HealthManager::isPlayer)
      .field("removeColliderOnDeath", &HealthManager::removeColliderOnDeath)
      .field("referer", &HealthManager::referer)
      .field("damageFactor", &HealthManager::damageFactor)
      .field("healthText", &HealthManager::healthText)
      .field("enemy", &HealthManager::enemy)
      .field("hat", &HealthManager::hat)
      .field("kor", &HealthManager::kor)
      .field("activator", &HealthManager::activator)
      .field("ishelicopter", &HealthManager::ishelicopter)
      .field("helic", &HealthManager::helic)
      .field("helicrotor", &HealthManager::helicrotor)
      .field("heliexpl", &HealthManager::heliexpl)
      .field("istank", &HealthManager::istank)
      .field("tankexp", &HealthManager::tankexp)
      .field("soundsmana", &HealthManager::soundsmana)
      .field("female", &HealthManager::female)
      .field("malemora", &HealthManager::malemora)
      .field("femalemora", &HealthManager::femalemora)
      .field("zombiemora", &HealthManager::zombiemora)
      .field("atka", &HealthManager::atka)
      .field("helibod", &HealthManager::helibod)
      .field("tankbod", &HealthManager::tankbod)
      .field("ash", &HealthManager::ash)
      .field("gloostair", &HealthManager::gloostair)
      .field("iszombie", &HealthManager::iszombie)
      .field("zombiesdeathsp", &HealthManager::zombiesdeathsp)
      .field("iscar", &HealthManager::iscar)
      .field("incar", &HealthManager::incar)
      .field("outcar", &HealthManager::outcar)
      .op("ApplyDamage", &HealthManager::ApplyDamage)
      .op("SetHealth", &HealthManager::SetHealth)
      .op("hos", &HealthManager::hos);
  registry.add<KillReward>("KillReward").field("exp", &KillReward::exp).field("fund", &KillReward::fund);
  registry.add<EnemyType>("EnemyType").field("type", &EnemyType::type);
  registry.add<Player>("Player")
      .field("healthManager", &Player::healthManager)
      .field("isDestroyed", &Player::isDestroyed)
      .field("deadScreen", &Player::deadScreen)
      .field("all", &Player::all)
      .field("last", &Player::last)
      .op("DisableWeapon", &Player::DisableWeapon)
      .op("DisableController", &Player::DisableController)
      .op("ShowDeadScreen", &Player::ShowDeadScreen);
}

void registerServices(engine::TypeRegistry& registry) {
  registry.record<PrefabItem>("PrefabItem").field("key", &PrefabItem::key).field("prefab", &PrefabItem::prefab);
  registry.add<PrefabManager>("PrefabManager").field("prefabs", &PrefabManager::prefabs);
  registry.record<SpriteItem>("SpriteItem").field("key", &SpriteItem::key).field("sprite", &SpriteItem::sprite);
  registry.add<SpriteManager>("SpriteManager").field("sprites", &SpriteManager::sprites);
  registry.add<SoundManager>("SoundManager")
      .op("Play", &SoundManager::Play)
      .op("RemoveSoundComponent", &SoundManager::RemoveSoundComponent);
  registry.add<GlobalSoundManager>("GlobalSoundManager").base<SoundManager>();
  registry.add<NetworkEnemy>("NetworkEnemy");
  registry.add<NetworkPlayer>("NetworkPlayer");
}

void registerEconomy(engine::TypeRegistry& registry) {
  registry.add<Keepscore>("Keepscore");
  registry.add<FundSystem>("FundSystem")
      .field("fund", &FundSystem::fund)
      .field("fundText", &FundSystem::fundText)
      .op("AddFund", &FundSystem::AddFund)
      .op("TakeFund", &FundSystem::TakeFund)
      .op("UpdateUI", &FundSystem::UpdateUI);
  registry.add<LevelSystem>("LevelSystem")
      .field("level", &LevelSystem::level)
      .field("exp", &LevelSystem::exp)
      .field("requireExp", &LevelSystem::requireExp)
      .field("levelText", &LevelSystem::levelText)
      .field("expText", &LevelSystem::expText)
      .field("expSlider", &LevelSystem::expSlider)
      .op("GiveExp", &LevelSystem::GiveExp)
      .op("CheckLevelUp", &LevelSystem::CheckLevelUp)
      .op("UpdateUI", &LevelSystem::UpdateUI);
  registry.add<RewardText>("RewardText")
      .field("rewardText", &RewardText::rewardText)
      .field("accumulatedExp", &RewardText::accumulatedExp)
      .field("accumulatedFund", &RewardText::accumulatedFund)
      .op("Hide", &RewardText::Hide);
}

}  // namespace

void registerCoreTypes(engine::TypeRegistry& registry) {
  registerHealth(registry);
  registerServices(registry);
  registerEconomy(registry);
  registerSoundfilesmanageTypes(registry);
  registerLastandfirstscreenTypes(registry);
}

}  // namespace isledrop
