#pragma once
// Watches the player character through a run, so the summary can tell what happened and not
// only how it ended: the ground it covered, the shots of each of its guns, the animation sets
// and states it went through, its leans, its health each `sampleEvery` seconds and its death.
// It only reads; nothing in the game reads it.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {
class WeaponBase;
class peeki;
}  // namespace isledrop

namespace app {

class RunRecorder : public engine::Component {
 public:
  // The character: its position, playerhealth, sprint button (script), animator and the
  // guns under it.
  engine::Ref<engine::SceneObject> player;
  engine::Ref<isledrop::peeki> lean;  // the rig that leans
  float sampleEvery = 1;              // seconds between health samples

  // What it saw; schema fields, so traces and inspect show them too.
  float distanceWalked = 0;  // along the ground, sprints included
  float distanceSprinted = 0;
  int shots = 0;
  std::vector<float> healthSamples;  // from the first frame on, every sampleEvery seconds
  std::vector<std::string> stances;  // the character's animation sets, the first one included
  std::vector<std::string> moves;    // the character's animation states as it entered them
  int leans = 0;                     // times the rig leaned out to a side
  float diedAt = -1;                 // seconds; -1 while alive

  // Each gun under the player and the shots it fired, in hierarchy order.
  std::vector<std::pair<const isledrop::WeaponBase*, int>> shotsByWeapon() const;

  void start() override;
  void lateUpdate() override;

 private:
  void walk(const engine::SceneObject& character);
  void countShots();
  void watchAnimator(const engine::SceneObject& character);
  void watchLean();
  void watchHealth(const engine::SceneObject& character);

  struct Gun {
    engine::Ref<isledrop::WeaponBase> weapon;
    int loaded = 0;  // as last seen
    int shots = 0;
  };
  std::vector<Gun> guns_;
  engine::Vec3 lastPosition_{0, 0, 0};
  int side_ = 0;  // of the lean as last seen: -1 left, 0 upright, 1 right
  double nextSample_ = 0;
};

}  // namespace app
