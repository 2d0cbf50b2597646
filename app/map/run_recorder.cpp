#include "app/map/run_recorder.h"

#include <algorithm>

#include "app/summary.h"
#include "core/health_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_gloo_wall.h"
#include "enemies/kxp.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "player/moves.h"
#include "player/playerhealth.h"
#include "player/playermovement.h"
#include "weapons/item_counters.h"
#include "weapons/weapon_base.h"

namespace app {

namespace {

// The override in use names the animation set; without one the controller's own states play.
std::string setName(const engine::Animator& animator) {
  const engine::OverrideController* set = animator.overrideController.get();
  return set ? set->name : "base";
}

float countOf(const engine::Ref<isledrop::grenadevalue>& counter) {
  const isledrop::grenadevalue* c = counter.get();
  return c ? c->gv : 0;
}

// What a counter lost since it was last seen: loot and purchases only add.
int spent(const engine::Ref<isledrop::grenadevalue>& counter, float& lastSeen) {
  const float now = countOf(counter);
  const int lost = now < lastSeen ? static_cast<int>(std::lround(lastSeen - now)) : 0;
  lastSeen = now;
  return lost;
}

}  // namespace

void RunRecorder::start() {
  if (sampleEvery <= 0) {
    engine::log().warn("{}: sampleEvery must be more than 0, not {}; sampling every second", object().path(),
                       sampleEvery);
    sampleEvery = 1;
  }
  grenadeCount_ = countOf(grenades);
  kitCount_ = countOf(kits);
  findBots();
  const engine::SceneObject* character = player.get();
  if (!character) return;
  lastPosition_ = character->transform().position();
  nextSample_ = time().timeExact();
  // Hidden guns too: a gun picked up later fires under the same watch.
  for (isledrop::WeaponBase* w : character->getComponentsInChildren<isledrop::WeaponBase>(true))
    guns_.push_back({w, w->loadedBullets, 0});
  if (const auto* animator = character->getComponent<engine::Animator>()) {
    stances.push_back(setName(*animator));
    if (!animator->currentState().empty()) moves.push_back(animator->currentState());
  }
}

// The health each kind of bot is judged by: the gunner bot's on `enem`, the walker's on its own
// object, the gloo-wall bot's on `thisenem`. A bot built from more than one counts once.
void RunRecorder::findBots() {
  auto add = [&](isledrop::HealthManager* health) {
    if (health && std::find(bots_.begin(), bots_.end(), health) == bots_.end()) bots_.emplace_back(health);
  };
  for (isledrop::ENEMYAI* bot : allOf<isledrop::ENEMYAI>(scene())) {
    add(engine::componentOn<isledrop::HealthManager>(bot->enem));
    botGuns_.push_back({bot, bot->muzzleflash, 0});
    if (const engine::ParticleSystem* flash = bot->muzzleflash.get()) botGuns_.back().plays = flash->playCount;
  }
  for (isledrop::kxp* walker : allOf<isledrop::kxp>(scene())) add(walker->getComponent<isledrop::HealthManager>());
  for (isledrop::enemygloowall* bot : allOf<isledrop::enemygloowall>(scene()))
    add(engine::componentOn<isledrop::HealthManager>(bot->thisenem));
}

int RunRecorder::botsAlive() const {
  return static_cast<int>(std::count_if(bots_.begin(), bots_.end(), [](const auto& bot) {
    const isledrop::HealthManager* health = bot.get();
    return health && health->health > 0;
  }));
}

// After every frame callback, so it sees the frame's moves, shots and ticks done.
void RunRecorder::lateUpdate() {
  watchCounters();
  watchBotGuns();
  const engine::SceneObject* character = player.get();
  if (!character) return;
  walk(*character);
  countShots();
  watchAnimator(*character);
  watchLean();
  watchHealth(*character);
}

std::vector<std::pair<const isledrop::WeaponBase*, int>> RunRecorder::shotsByWeapon() const {
  std::vector<std::pair<const isledrop::WeaponBase*, int>> out;
  for (const Gun& g : guns_)
    if (const isledrop::WeaponBase* w = g.weapon.get()) out.emplace_back(w, g.shots);
  return out;
}

// Level distance: a fall covers no ground, the drift while falling does.
void RunRecorder::walk(const engine::SceneObject& character) {
  const engine::Vec3 now = character.transform().position();
  const float step = glm::length(engine::Vec2(now.x - lastPosition_.x, now.z - lastPosition_.z));
  lastPosition_ = now;
  distanceWalked += step;
  if (const auto* sprint = character.getComponent<isledrop::script>(); sprint && sprint->sprinting)
    distanceSprinted += step;
}

// Every shot takes one bullet from the magazine and nothing else does: reloads and pickups
// only add. So the bullets a magazine lost since the last frame are the shots fired.
void RunRecorder::countShots() {
  for (Gun& g : guns_) {
    const isledrop::WeaponBase* w = g.weapon.get();
    if (!w) continue;
    if (w->loadedBullets < g.loaded) {
      g.shots += g.loaded - w->loadedBullets;
      shots += g.loaded - w->loadedBullets;
    }
    g.loaded = w->loadedBullets;
  }
}

void RunRecorder::watchAnimator(const engine::SceneObject& character) {
  const auto* animator = character.getComponent<engine::Animator>();
  if (!animator) return;
  if (std::string set = setName(*animator); stances.empty() || stances.back() != set) stances.push_back(set);
  const std::string& state = animator->currentState();
  if (!state.empty() && (moves.empty() || moves.back() != state)) moves.push_back(state);
}

// Out to either side counts, from upright or straight from the other side.
void RunRecorder::watchLean() {
  const isledrop::peeki* rig = lean.get();
  if (!rig) return;
  const int side = rig->rigpek ? 1 : rig->leftprk ? -1 : 0;
  if (side != 0 && side != side_) ++leans;
  side_ = side;
}

void RunRecorder::watchHealth(const engine::SceneObject& character) {
  const auto* health = character.getComponent<isledrop::playerhealth>();
  if (!health) return;
  // From the first frame on: a health tick that started in the same frame repeats on the
  // same frames, so each sample sees what the tick has just left. The slack keeps a sample on
  // the frame that reaches its time despite float steps.
  if (time().timeExact() + 1e-6 >= nextSample_) {
    healthSamples.push_back(health->health);
    nextSample_ += sampleEvery;
  }
  if (health->isdeadnow && diedAt < 0) diedAt = time().time();
}

void RunRecorder::watchCounters() {
  grenadesThrown += spent(grenades, grenadeCount_);
  kitsUsed += spent(kits, kitCount_);
}

void RunRecorder::watchBotGuns() {
  for (BotGun& g : botGuns_) {
    const isledrop::ENEMYAI* bot = g.bot.get();
    const engine::ParticleSystem* flash = g.flash.get();
    if (!bot || !flash) continue;
    const int hits = flash->playCount - g.plays;
    g.plays = flash->playCount;
    botGunHits += hits;
    botGunDamage += static_cast<float>(hits) * bot->damagefire;
  }
}

}  // namespace app
