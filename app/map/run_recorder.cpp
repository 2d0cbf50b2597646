#include "app/map/run_recorder.h"

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "player/moves.h"
#include "player/playerhealth.h"
#include "player/playermovement.h"
#include "weapons/weapon_base.h"

namespace app {

namespace {

// The override in use names the animation set; without one the controller's own states play.
std::string setName(const engine::Animator& animator) {
  const engine::OverrideController* set = animator.overrideController.get();
  return set ? set->name : "base";
}

}  // namespace

void RunRecorder::start() {
  if (sampleEvery <= 0) {
    engine::log().warn("{}: sampleEvery must be more than 0, not {}; sampling every second", object().path(),
                       sampleEvery);
    sampleEvery = 1;
  }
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

// After every frame callback, so it sees the frame's moves, shots and ticks done.
void RunRecorder::lateUpdate() {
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

}  // namespace app
