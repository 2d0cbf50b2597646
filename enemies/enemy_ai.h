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

  engine::Ref<engine::SceneObject> enem;  // carries the bot's HealthManager
  engine::Ref<engine::Image> fire;
  float damagefire = 1;                         // health one gun hit of the tick takes from the player
  engine::Ref<engine::SceneObject> bot;         // the body: plays "shoot" and "GL"
  bool grenadethrow = false;                    // a grenade is ready
  bool rpgthrow = false;                        // a rocket is ready
  engine::Ref<engine::SceneObject> Spwanpoint;  // grenade launch pose
  engine::Ref<engine::SceneObject> grenadepr;   // template
  float throwforce = 15;
  engine::Ref<engine::SceneObject> Player;  // every distance is measured to it
  int MoveSpeed = 4;
  int MaxDist = 10;                              // gun range of the tick, strictly less than
  engine::Ref<engine::SceneObject> RSpwanpoint;  // rocket launch pose
  engine::Ref<engine::SceneObject> Rgrenadepr;   // template
  float Rthrowforce = 1000;
  float grecount = 6;                         // grenade countdown
  float rpgcount = 11;                        // rocket countdown
  float botfr = 1;                            // gun cooldown countdown
  float FRBOT = 0.3f;                         // the gun may fire once botfr is down to this
  engine::Ref<engine::SceneObject> remy;      // its sound board plays the launches
  engine::Ref<engine::SceneObject> enemycon;  // carries the bot's walker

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
