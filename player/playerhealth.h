#pragma once
// Health of the battle-mode player character. Everything that hurts the player lowers
// `health` directly or through ApplyDamage; the once-a-second tick shows it, plays the hurt
// reactions and the death, and keeps it within 0..100. `healthbar` mirrors it on screen.
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Animator;
class Collider;
class Image;
class Text;
}  // namespace engine

namespace isledrop {

class HealthManager;

class playerhealth : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;         // its own, taken at start: gets the "Dead" trigger from ApplyDamage
  float health = 100;                             // kept within 0..100 by the tick; direct writes may leave it outside
  bool isPlayer = false;                          // shows the health in the in-game text
  bool removeColliderOnDeath = false;             // a fatal ApplyDamage disables the colliders here and below
  engine::Ref<HealthManager> referer;             // when set, damage and the dead state belong to it
  float damageFactor = 1;                         // multiplies what ApplyDamage is given
  engine::Ref<engine::Text> healthText;           // "HP: " and the health; found at start when isPlayer
  engine::Ref<engine::SceneObject> playerr;       // "remy", whose sounds and states the tick plays
  engine::Ref<engine::SceneObject> Coffinscreen;  // the lose screen, made active at the death
  bool isdeadnow = false;                         // the death step has run and no revive has undone it
  float uhwkorbe = 10;                            // counts down frame times, once a tick, and re-arms the hurt latch
  bool uhwkora = false;                           // hurt latch: at most one hurt reaction until it clears
  bool deadanimplayer = false;                    // every tick replays "Dead"
  bool iscar = false;  // on a vehicle: no hurt reactions; at zero its HealthManager burns down

  void ApplyDamage(float damage);
  bool IsDead() const;
  void SetHealth(float newHealth) { health = newHealth; }
  // The revive's last step: the next tick finds the player alive.
  void watchedvideo() {
    isdeadnow = false;
    deadanimplayer = false;
  }
  void RemoveColliders(const std::vector<engine::Collider*>& colliders);
  void hos();

  void start() override;

 private:
  // The tick's steps; false where a missing reference ends this tick (the next is scheduled).
  bool hurtReaction();
  bool deathStep();
  void countDownLatch();
  bool replayDeath();
  void clamp();
  engine::Animator* characterAnimator() const;
};

class healthbar : public engine::Component {
 public:
  engine::Ref<engine::Image> Healthbar;  // its own, taken at start: the fill
  float currenthealth = 0;               // the health last read
  float maxhealth = 100;                 // the health of a full bar
  engine::Ref<playerhealth> player;      // the first active one in the scene, found at start

  void start() override;
  void update() override;
};

void registerPlayerHealthTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
