#include "enemies/gun_system.h"

#include <cmath>
#include <string>

#include "core/game_events.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"

namespace isledrop {

using engine::SceneObject;
using engine::Vec3;

namespace {

const engine::Name kMouse0("Mouse0");
const engine::Name kR("R");
const engine::Name kShoot("Shoot");
const engine::Name kResetShot("ResetShot");
const engine::Name kReloadFinished("ReloadFinished");

constexpr float kPlayerDamage = 5;

// Where a ray that met nothing ran out; its origin when it had no length or direction.
Vec3 rayEnd(Vec3 origin, Vec3 direction, float range) {
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(range) || range <= 0) return origin;
  return origin + direction / length * range;
}

}  // namespace

void GunSystem1::awake() {
  readyToShoot = true;
  bulletsLeft = magazineSize;
}

void GunSystem1::update() {
  MyInput();
  if (engine::Text* ammo = text.get()) ammo->text = std::to_string(bulletsLeft) + " / " + std::to_string(magazineSize);
}

void GunSystem1::MyInput() {
  shooting = allowButtonHold ? input().getKey(kMouse0) : input().getKeyDown(kMouse0);
  if (input().getKeyDown(kR) && bulletsLeft < magazineSize && !reloading) Reload();
  if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
    bulletsShot = bulletsPerTap;
    Shoot();
  }
}

void GunSystem1::Shoot() {
  // Taps overlap when a gun is ready again before its last tap ends; the later shots of the
  // older tap must not draw the magazine below empty.
  if (bulletsLeft <= 0) return;
  readyToShoot = false;
  const float x = random().range(-spread, spread);
  const float y = random().range(-spread, spread);
  // Without a camera there is no ray to place the hole by: the round is spent all the same.
  if (const SceneObject* cam = fpsCam.get())
    if (castShot(*cam, cam->transform().forward() + Vec3(x, y, 0))) spawnEffects();
  bulletsLeft -= 1;
  bulletsShot -= 1;
  invoke(kResetShot, timeBetweenShooting);
  if (bulletsShot > 0 && bulletsLeft > 0) invoke(kShoot, timeBetweenShots);
}

bool GunSystem1::castShot(const SceneObject& cam, Vec3 direction) {
  const Vec3 origin = cam.transform().position();
  if (!engine::Physics::raycast(scene(), origin, direction, rayHit, range, static_cast<uint32_t>(whatIsEnemy))) {
    rayHit = engine::RayHit{};
    rayHit.point = rayEnd(origin, direction, range);
    return true;
  }
  const SceneObject& hit = rayHit.collider->object();
  engine::log().info("{}", hit.name);
  if (hit.tag != "Player") return true;
  playerhealth* target = hit.getComponent<playerhealth>();
  if (!target) return false;
  target->health -= kPlayerDamage;
  reportDamage(*target, kPlayerDamage, target->health, &object());
  return true;
}

void GunSystem1::spawnEffects() {
  if (const SceneObject* hole = bulletHoleGraphic.get())
    scene().instantiate(*hole, rayHit.point, engine::quatFromEuler({0, 180, 0}));
  const SceneObject* flash = muzzleFlash.get();
  const SceneObject* muzzle = attackPoint.get();
  if (flash && muzzle) scene().instantiate(*flash, muzzle->transform().position(), engine::Quat(1, 0, 0, 0));
}

void GunSystem1::Reload() {
  reloading = true;
  invoke(kReloadFinished, reloadTime);
}

void GunSystem1::ReloadFinished() {
  reloading = false;
  bulletsLeft = magazineSize;
}

}  // namespace isledrop
