#pragma once
// Watches the player character through a run, so the summary can tell what happened and not
// only how it ended: the ground it covered, the shots of each of its guns, the animation sets
// and states it went through, its leans, its health each `sampleEvery` seconds and its death;
// and the fight round it: the grenades and health kits it used, the bots' gun hits, and how
// many bots are still standing. It only reads; nothing in the game reads it.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class ParticleSystem;
}

namespace isledrop {
class ENEMYAI;
class HealthManager;
class WeaponBase;
class grenadevalue;
class peeki;
}  // namespace isledrop

namespace app {

class RunRecorder : public engine::Component {
 public:
  // The character: its position, playerhealth, sprint button (script), animator and the
  // guns under it.
  engine::Ref<engine::SceneObject> player;
  engine::Ref<isledrop::peeki> lean;             // the rig that leans
  engine::Ref<isledrop::grenadevalue> grenades;  // the grenade counter: each throw takes one
  engine::Ref<isledrop::grenadevalue> kits;      // the health-kit counter: each kit used takes one
  float sampleEvery = 1;                         // seconds between health samples

  // What it saw; schema fields, so traces and inspect show them too.
  float distanceWalked = 0;  // along the ground, sprints included
  float distanceSprinted = 0;
  int shots = 0;
  std::vector<float> healthSamples;  // from the first frame on, every sampleEvery seconds
  std::vector<std::string> stances;  // the character's animation sets, the first one included
  std::vector<std::string> moves;    // the character's animation states as it entered them
  int leans = 0;                     // times the rig leaned out to a side
  float diedAt = -1;                 // seconds; -1 while alive
  int grenadesThrown = 0;
  int kitsUsed = 0;
  int botGunHits = 0;      // the gunner bots' hits on the player
  float botGunDamage = 0;  // the health those hits took

  // Each gun under the player and the shots it fired, in hierarchy order.
  std::vector<std::pair<const isledrop::WeaponBase*, int>> shotsByWeapon() const;
  // The bots found at the start (gunner bots, walker bots, gloo-wall bots), and those of them
  // still there with health left.
  int bots() const { return static_cast<int>(bots_.size()); }
  int botsAlive() const;

  void start() override;
  void lateUpdate() override;

 private:
  void walk(const engine::SceneObject& character);
  void countShots();
  void watchAnimator(const engine::SceneObject& character);
  void watchLean();
  void watchHealth(const engine::SceneObject& character);
  void watchCounters();
  void watchBotGuns();
  void findBots();

  struct Gun {
    engine::Ref<isledrop::WeaponBase> weapon;
    int loaded = 0;  // as last seen
    int shots = 0;
  };
  std::vector<Gun> guns_;
  // A gunner bot's muzzle flash plays for every hit of its tick (and for every shot, which
  // nothing in the scenes calls), so its plays count the hits.
  struct BotGun {
    engine::Ref<isledrop::ENEMYAI> bot;
    engine::Ref<engine::ParticleSystem> flash;
    int plays = 0;  // as last seen
  };
  std::vector<BotGun> botGuns_;
  std::vector<engine::Ref<isledrop::HealthManager>> bots_;
  float grenadeCount_ = 0;  // as last seen
  float kitCount_ = 0;
  engine::Vec3 lastPosition_{0, 0, 0};
  int side_ = 0;  // of the lean as last seen: -1 left, 0 upright, 1 right
  double nextSample_ = 0;
};

}  // namespace app
