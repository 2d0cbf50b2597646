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
  engine::Ref<engine::Animator> animator;  // carried for the scene; nothing here reads it
  float health = 100;                      // 0 or less is dead
  bool isPlayer = false;                   // the health text is looked up before the first frame
  bool removeColliderOnDeath = false;      // the killing ApplyDamage disables every collider below
  // A body part passes its hits (and its dead state) on to its body.
  engine::Ref<HealthManager> referer;               // where damage and the dead state go; may be empty
  float damageFactor = 1;                           // multiplies every damage passed to ApplyDamage
  engine::Ref<engine::Text> healthText;             // shows "HP: " and the health
  engine::Ref<engine::SceneObject> enemy;           // the body that plays "Dead" once the death is handled
  bool hat = false;                                 // the death has been handled
  engine::Ref<engine::SceneObject> kor;             // the whole target, removed 3 s after the death
  engine::Ref<engine::SceneObject> activator;       // carried for the scene; not read
  bool ishelicopter = false;                        // a helicopter, or with iscar a car that explodes like one
  engine::Ref<engine::SceneObject> helic;           // the helicopter whose walker starts falling
  engine::Ref<engine::SceneObject> helicrotor;      // the rotor whose animator stops
  engine::Ref<engine::SceneObject> heliexpl;        // explosion effect, shown at the death
  bool istank = false;                              // a tank
  engine::Ref<engine::SceneObject> tankexp;         // the tank's explosion effect, shown at the death
  engine::Ref<engine::SceneObject> soundsmana;      // "remy", found at every tick: sound board and match counters
  bool female = false;                              // a female fighter
  engine::Ref<engine::AudioClip> malemora;          // male death cry, taken from the board at every tick
  engine::Ref<engine::AudioClip> femalemora;        // female death cry, taken from the board at every tick
  engine::Ref<engine::AudioClip> zombiemora;        // zombie death cry, taken from zombiesdeathsp at every tick
  bool atka = true;                                 // the death is still to be counted
  engine::Ref<engine::SceneObject> helibod;         // the helicopter's (or car's) body that turns to ash
  engine::Ref<engine::SceneObject> tankbod;         // the tank's body that turns to ash
  engine::Ref<engine::Material> ash;                // the burnt-out material
  bool gloostair = false;                           // a gloo wall: sparks, no headshots, removed at zero health
  bool iszombie = false;                            // a zombie
  engine::Ref<engine::SceneObject> zombiesdeathsp;  // carries the board whose clip is the zombie's cry
  bool iscar = false;                               // a car
  engine::Ref<engine::SceneObject> incar;           // car part removed at the death
  engine::Ref<engine::SceneObject> outcar;          // car part removed at the death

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
  int exp = 0;   // experience paid to the shooter's LevelSystem
  int fund = 0;  // funds paid to the shooter's FundSystem
};

// The kind of a target; the weapons look it up and make no use of it yet.
class EnemyType : public engine::Component {
 public:
  enum class Type { BIO = 0, MECH = 1 };
  Type type = Type::BIO;  // flesh or machine
};

void registerHealthManagerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::EnemyType::Type>();
