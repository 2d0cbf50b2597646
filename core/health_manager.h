#pragma once
// Health of everything the player can shoot down (bots, zombies, tanks, helicopters, cars,
// gloo walls, the survival player), with the kill reward a target pays and its kind.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Animator;
class Collider;
class Text;
}  // namespace engine

namespace isledrop {

// The death branches of the tick, as its log lines name them ("death: <branch> <path>").
inline constexpr std::array<std::string_view, 6> kDeathBranches = {"male fighter", "female fighter", "tank",
                                                                 "helicopter",   "zombie",         "car"};

class HealthManager : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  float health = 100;
  bool isPlayer = false;
  bool removeColliderOnDeath = false;
  // A body part passes its hits (and its dead state) on to its body.
  engine::Ref<HealthManager> referer;
  float damageFactor = 1;
  engine::Ref<engine::Text> healthText;
  engine::Ref<engine::SceneObject> enemy;  // plays "Dead" once the death is handled
  bool hat = false;                        // the death has been handled
  engine::Ref<engine::SceneObject> kor;    // removed 3 s after the death
  engine::Ref<engine::SceneObject> activator;
  bool ishelicopter = false;
  engine::Ref<engine::SceneObject> helic;
  engine::Ref<engine::SceneObject> helicrotor;
  engine::Ref<engine::SceneObject> heliexpl;
  bool istank = false;
  engine::Ref<engine::SceneObject> tankexp;
  engine::Ref<engine::SceneObject> soundsmana;  // "remy": sound board and match counters
  bool female = false;
  engine::Ref<engine::AudioClip> malemora;
  engine::Ref<engine::AudioClip> femalemora;
  engine::Ref<engine::AudioClip> zombiemora;
  bool atka = true;  // the death is still to be counted
  engine::Ref<engine::SceneObject> helibod;
  engine::Ref<engine::SceneObject> tankbod;
  engine::Ref<engine::Material> ash;
  bool gloostair = false;
  bool iszombie = false;
  engine::Ref<engine::SceneObject> zombiesdeathsp;
  bool iscar = false;
  engine::Ref<engine::SceneObject> incar;
  engine::Ref<engine::SceneObject> outcar;

  void ApplyDamage(float damage);
  // As ApplyDamage, remembering who dealt it, so the death can name its killer.
  void ApplyDamageFrom(float damage, engine::SceneObject* attacker);
  // The dead state of the end of the referer chain.
  bool IsDead() const;
  void SetHealth(float newHealth) { health = newHealth; }
  void RemoveColliders(const std::vector<engine::Collider*>& colliders);
  // The once-a-second tick that turns a zero health into the right kind of death.
  void hos();

  void start() override;

 private:
  // This component, then its referer, its referer's referer and so on; a chain that loops
  // back ends before the repeat.
  std::vector<HealthManager*> chain() const;
  void takeDamage(float damage, engine::SceneObject* attacker);

  void playDeadState();
  void handleDeath();
  // The common start of every death branch; the log line names the branch for summaries.
  void beginDeath(std::string_view branch);
  void countKill();
  void cry(const engine::Ref<engine::SceneObject>& boardObject, engine::Ref<engine::AudioClip> clip);
  void burn(engine::SceneObject* body);
  void refreshSoundReferences();

  engine::Ref<engine::SceneObject> lastAttacker_;  // the latest known source of damage
  std::string_view deathBranch_;                   // as beginDeath named it
};

// What a target pays the weapon that kills it.
class KillReward : public engine::Component {
 public:
  int exp = 0;
  int fund = 0;
};

class EnemyType : public engine::Component {
 public:
  enum class Type { BIO = 0, MECH = 1 };
  Type type = Type::BIO;
};

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::EnemyType::Type>();
