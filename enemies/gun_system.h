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
  int damage = 0;  // a hit always takes 5
  float timeBetweenShooting = 0;
  float spread = 0;  // each shot's direction is offset by up to this along world x and y
  float range = 0;
  float reloadTime = 0;
  float timeBetweenShots = 0;
  int magazineSize = 0;
  int bulletsPerTap = 0;
  bool allowButtonHold = false;
  int bulletsLeft = 0;  // filled to magazineSize when the gun is created
  int bulletsShot = 0;  // shots still to come in the present tap
  engine::Ref<engine::SceneObject> Player;
  int MoveSpeed = 4;
  int MaxDist = 10;
  bool shooting = false;  // this frame's trigger
  bool readyToShoot = true;
  bool reloading = false;
  engine::Ref<engine::SceneObject> fpsCam;       // origin and base direction of the shot ray
  engine::Ref<engine::SceneObject> attackPoint;  // where the muzzle flash appears
  // The last shot ray's hit, its pointers good for that frame only (so it is no scene field);
  // a miss leaves no collider and the point where the ray ran out.
  engine::RayHit rayHit;
  int whatIsEnemy = -1;                                // layer mask of the shot ray; -1: every layer
  engine::Ref<engine::SceneObject> muzzleFlash;        // template
  engine::Ref<engine::SceneObject> bulletHoleGraphic;  // template
  float camShakeMagnitude = 0;
  float camShakeDuration = 0;
  engine::Ref<engine::Text> text;  // "bulletsLeft / magazineSize"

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

}  // namespace isledrop
