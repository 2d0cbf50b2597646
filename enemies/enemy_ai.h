#pragma once
// The gunner bot: the player's gun turned into a bot. It keeps the gun's ammunition and
// reload machinery (`Firearm`) and adds a brain, `hos`, on a 0.1-second tick that fires at the
// player, launches a rocket or lobs a grenade. It never aims: it fires along its own forward
// axis, so it hits only when its walker has turned it toward the player.
#include "weapons/firearm.h"

namespace engine {
class Image;
struct RayHit;
}  // namespace engine

namespace isledrop {

class ENEMYAI : public Firearm {
 public:
  ENEMYAI();

  engine::Ref<engine::SceneObject> enem;         // carries the bot's HealthManager; gun and grenade need it above 0
  engine::Ref<engine::Image> fire;               // not read by the bot
  float damagefire = 1;                          // health one gun hit of the tick takes from the player
  engine::Ref<engine::SceneObject> bot;          // the body: plays "shoot" and "GL"
  bool grenadethrow = false;                     // a grenade is ready
  bool rpgthrow = false;                         // a rocket is ready
  engine::Ref<engine::SceneObject> Spwanpoint;   // the grenade's launch pose and direction
  engine::Ref<engine::SceneObject> grenadepr;    // template: the grenade
  float throwforce = 15;                         // metres per second the grenade leaves at
  engine::Ref<engine::SceneObject> Player;       // every distance is measured to it
  int MoveSpeed = 4;                             // not read by the bot
  int MaxDist = 10;                              // metres: gun range of the tick, strictly less than
  engine::Ref<engine::SceneObject> RSpwanpoint;  // the rocket's launch pose and direction
  engine::Ref<engine::SceneObject> Rgrenadepr;   // template: the rocket
  float Rthrowforce = 1000;                      // metres per second the rocket leaves at
  float grecount = 6;                            // grenade countdown; re-arms at 0, launches only from 5.5 up
  float rpgcount = 11;                           // rocket countdown; re-arms at 0, launches only from 10.5 up
  float botfr = 1;                               // gun cooldown countdown; a hit sets it to 1
  float FRBOT = 0.3f;                            // the gun may fire once botfr is down to this
  engine::Ref<engine::SceneObject> remy;         // "remy", found at every tick: its sound board plays the launches
  engine::Ref<engine::SceneObject> enemycon;     // carries the bot's walker

  void hos();
  void launchRPG();
  void launchgrenade();
  void shoot() override;
  void CreateBlood(engine::Vec3 position);
  void UpdateCrosshair(bool /*isAiming*/) {}
  void hi();

  void start() override;

 private:
  float distanceToPlayer(const engine::SceneObject& player) const;
  bool rayAhead(engine::RayHit& hit) const;
  void countDown();
  void tryRocket(const engine::SceneObject& player);
  // False where a missing piece ends the tick.
  bool tryGunOrGrenade(const engine::SceneObject& player);
  bool gunHit(const engine::RayHit& hit);
  void setAttacking(bool attacking);
  void firePellet();
  void hitPlayer(const engine::RayHit& hit);
  void playOnBot(const char* state);
};

void registerGunnerBotTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
