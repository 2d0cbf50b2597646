#pragma once
// A self-contained hitscan gun with a magazine: the primary mouse button fires a tap of
// `bulletsPerTap` shots spaced by `timeBetweenShots` (each press, or for as long as it is held
// with `allowButtonHold`), the key R reloads. A shot that meets a collider tagged "Player"
// takes 5 from that object's playerhealth; every shot leaves a bullet hole and a muzzle flash.
#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

namespace engine {
class Text;
}

namespace isledrop {

class GunSystem1 : public engine::Component {
 public:
  int damage = 0;                           // not read: a hit always takes 5
  float timeBetweenShooting = 0;            // seconds until the gun is ready again after a shot
  float spread = 0;                         // each shot's direction is offset by up to this along world x and y
  float range = 0;                          // metres of the shot ray
  float reloadTime = 0;                     // seconds a reload takes
  float timeBetweenShots = 0;               // seconds between the shots of one tap
  int magazineSize = 0;                     // rounds in a full magazine
  int bulletsPerTap = 0;                    // shots one trigger pull fires
  bool allowButtonHold = false;             // holding the button keeps firing; off, each press fires once
  int bulletsLeft = 0;                      // rounds in the magazine; filled to magazineSize when the gun is created
  int bulletsShot = 0;                      // shots still to come in the present tap
  engine::Ref<engine::SceneObject> Player;  // no effect on firing
  int MoveSpeed = 4;                        // not read by the gun
  int MaxDist = 10;                         // no effect on firing
  bool shooting = false;                    // this frame's trigger
  bool readyToShoot = true;                 // a new shot may start
  bool reloading = false;                   // a reload is running
  engine::Ref<engine::SceneObject> fpsCam;  // origin and base direction of the shot ray
  engine::Ref<engine::SceneObject> attackPoint;  // where the muzzle flash appears
  // the last shot ray's hit, good for its frame only (no scene field); a miss: no collider, the ray's end
  engine::RayHit rayHit;
  int whatIsEnemy = -1;                                // layer mask of the shot ray; -1: every layer
  engine::Ref<engine::SceneObject> muzzleFlash;        // template cloned at the attack point by every shot
  engine::Ref<engine::SceneObject> bulletHoleGraphic;  // template cloned where every shot ends
  float camShakeMagnitude = 0;                         // not read by the gun
  float camShakeDuration = 0;                          // seconds; not read by the gun
  engine::Ref<engine::Text> text;                      // shows "bulletsLeft / magazineSize"

  void MyInput();
  void Shoot();
  void ResetShot() { readyToShoot = true; }
  void Reload();
  void ReloadFinished();

  void awake() override;
  void update() override;

 private:
  // Casts the shot ray into rayHit and applies the hit; false when a "Player" collider has no
  // playerhealth, which leaves the shot's effects undone.
  bool castShot(const engine::SceneObject& cam, engine::Vec3 direction);
  void spawnEffects();
};

void registerGunSystemTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
