#pragma once
// The walking half of a bot (a gunner bot, a zombie, a helicopter): its once-a-second tick
// sends the navigation agent toward the player, stands within `MinDist` facing the player,
// and runs the bot's own slow gravity.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class CharacterController;
class NavAgent;
class Rigidbody;
}  // namespace engine

namespace isledrop {

class enemy : public engine::Component {
 public:
  int AttackTrigger2 = 0;                       // not read by the walker
  engine::Ref<engine::SceneObject> Player;      // the destination and the facing target
  float MoveSpeed = 0;                          // not read: the agent's own speed is used
  int MaxDist = 10;                             // not read by the walker
  int MinDist = 30;                             // metres; within it the bot stands facing the player
  int fireDist = 30;                            // not read by the walker
  engine::Ref<engine::Rigidbody> RB;            // the bot's own, taken at every tick; not otherwise used
  engine::Ref<engine::CharacterController> cc;  // the bot's own, taken at every tick; moved by the gravity step
  engine::Ref<engine::SceneObject> bot;         // the body whose animator plays "runfr"
  int lookDist = 5;                             // metres; within it the bot turns level only
  engine::Ref<engine::SceneObject> player;      // "remy", found at every tick: the level facing point
  engine::Ref<engine::SceneObject> enem;        // carries the bot's HealthManager; a dead bot only falls
  engine::Vec3 mVelocity{0, 0, 0};              // gravity's, metres per second; only y changes
  float Gravity = -30;                          // metres per second squared
  bool gravity = true;                          // the gravity step runs; a helicopter's health sets it at its death
  engine::Ref<engine::NavAgent> enemthi;        // the bot's own, taken at every tick: walks the bot
  engine::Ref<engine::SceneObject> a, b, c, d, e, f, g, h, i, j;  // not read by the walker
  int transpos = 0;                                               // not read by the walker
  bool ITP = false;                                               // set while chasing or standing; not read
  bool isattackng = false;  // the gunner bot's: true after a gun hit, false after a grenade
  bool isattacked = false;  // not read by the walker
  bool shouldrun = false;   // set while chasing or standing; not read
  int kotodur = 0;          // not read by the walker
  int kotokach = 0;         // not read by the walker
  bool attacking = false;   // standing within MinDist

  // The once-a-second tick: it schedules itself first, so a missing reference that ends one
  // tick early never stops the next.
  void hos();

  void start() override;

 private:
  // The tick's steps; false where a missing reference ends this tick.
  bool chase();
  bool standOrWalk(const engine::SceneObject& target);
  // Straight at the player beyond lookDist; within it level, at "remy" seen at the bot's height.
  void facePlayer(const engine::SceneObject& target);
  void fall();
  void takeOwnParts();
};

void registerWalkerTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
