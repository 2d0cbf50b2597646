#include "app/range/range.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "core/fund_system.h"
#include "core/health_manager.h"
#include "core/keepscore.h"
#include "core/level_system.h"
#include "core/lastandfirstscreen.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "weapons/weapon_base.h"

namespace app {
namespace {

// The counters are floats; whole values read as whole numbers.
nlohmann::ordered_json counter(float v) {
  if (v == std::floor(v)) return static_cast<long long>(v);
  return v;
}

// In the order of isledrop::kDeathBranches.
std::array<int, isledrop::kDeathBranches.size()> deathsByBranch() {
  std::array<int, isledrop::kDeathBranches.size()> deaths{};
  constexpr std::string_view kPrefix = "death: ";
  for (const std::string& line : engine::logLines()) {
    if (!line.starts_with(kPrefix)) continue;
    const std::string_view rest = std::string_view(line).substr(kPrefix.size());
    for (size_t i = 0; i < isledrop::kDeathBranches.size(); ++i)
      if (rest.starts_with(isledrop::kDeathBranches[i]) && rest.size() > isledrop::kDeathBranches[i].size() &&
          rest[isledrop::kDeathBranches[i].size()] == ' ')
        ++deaths[i];
  }
  return deaths;
}

}  // namespace

std::string weaponKey(const isledrop::WeaponBase& weapon) {
  return keyOf(weapon.weaponName.empty() ? weapon.object().name : weapon.weaponName);
}

void summarizeRange(const engine::Scene& scene, Summary& summary) {
  const std::vector<isledrop::WeaponBase*> weapons = allOf<isledrop::WeaponBase>(scene, true);
  if (weapons.empty()) return;

  summary.add("score", isledrop::Keepscore::Score);
  if (const auto funds = allOf<isledrop::FundSystem>(scene, true); !funds.empty())
    summary.add("funds", funds.front()->fund);
  if (const auto levels = allOf<isledrop::LevelSystem>(scene, true); !levels.empty()) {
    summary.add("level", levels.front()->level);
    summary.add("exp", levels.front()->exp);
    summary.add("exp_needed", levels.front()->requireExp);  // for the next level
  }
  if (const auto counters = allOf<isledrop::lastandfirstscreen>(scene, true); !counters.empty()) {
    summary.add("kills", counter(counters.front()->kills));
    summary.add("alive", counter(counters.front()->alived));
  }

  // Whole targets only: a body part's health is its body's, and the player is no target.
  int standing = 0;
  for (const isledrop::HealthManager* h : allOf<isledrop::HealthManager>(scene, true))
    if (!h->isPlayer && !h->referer && h->health > 0) ++standing;
  summary.add("targets_standing", standing);
  const auto deaths = deathsByBranch();
  for (size_t i = 0; i < isledrop::kDeathBranches.size(); ++i)
    summary.add("deaths_" + keyOf(isledrop::kDeathBranches[i]), deaths[i]);

  for (const isledrop::WeaponBase* w : weapons) {
    const std::string key = weaponKey(*w);
    // Every shot takes one bullet, and a weapon in hand started with a full magazine and
    // startBullets spares, so the bullets gone are its shots (no pickups or purchases here).
    if (w->object().activeInHierarchy())
      summary.add(key + "_shots", w->bulletsPerMag + w->startBullets - w->loadedBullets - w->bulletsLeft);
    summary.add(key + "_loaded", w->loadedBullets);
    summary.add(key + "_spare", w->bulletsLeft);
  }

  if (const auto* audio = scene.findSystem<engine::AudioSystem>()) {
    std::map<std::string, int> byClip;  // sorted, so the rows come in the same order every run
    for (const engine::AudioPlay& p : audio->plays()) ++byClip[p.clipName];
    summary.add("sounds_played", audio->plays().size());
    for (const auto& [clip, n] : byClip) summary.add("sound_" + keyOf(clip), n);
  }
}

}  // namespace app
