#pragma once
// The brain of a survival zombie: it steers its navigation agent toward its target (every
// frame when the target is within 20 m, every 2 to 5 seconds when it is farther), strikes when
// the target is close and in front, and removes the zombie one second after its death.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace engine

namespace isledrop {

class HealthManager;

class Chasing : public engine::Component {
 public:
  // The zombie's own, taken before its first frame.
  engine::Ref<engine::Animator> animator;        // "SpeedMultiplier" and the trigger "Attack"
  engine::Ref<HealthManager> healthManager;      // tells whether the zombie is dead
  engine::Ref<engine::NavAgent> agent;           // its speed is the zombie's speed
  engine::Ref<engine::AudioSource> audioSource;  // plays the strike and the death
  // Written into the template by the spawner before each clone.
  engine::Ref<engine::SceneObject> target;  // what the zombie chases and hits
  float damage = 15;                        // of one strike

  bool isAttacking = false;                    // a strike is in progress
  bool shouldChase = true;                     // cleared by a strike and by the death
  bool isInLateUpdate = false;                 // a slow destination refresh is waiting
  bool shouldUpdate = true;                    // cleared by the death: no more steps
  engine::Ref<engine::AudioClip> attackSound;  // played once at each strike
  engine::Ref<engine::AudioClip> deathSound;   // played once at the death
  engine::RoutineHandle distUpdateCo;          // the running LateDistanceUpdate
  float origSpeed = 0;                         // the agent's speed while a strike holds it still

  // Infinite without a target: nothing to reach.
  float GetActualDistanceFromTarget() const;
  static float GetDistanceFrom(engine::Vec3 src, engine::Vec3 dist);
  void CheckAttack();
  engine::Routine LateDistanceUpdate(float duration);
  engine::Routine ResetAttacking();
  engine::Routine RemoveGameObject();

  void start() override;
  void update() override;

 private:
  bool isDead() const;
  void die();
  void chase(float distance);
  void headForTarget();
  void strike();
};

void registerChasingTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
