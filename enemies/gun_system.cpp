/*
 * Runs a magazine-fed ray gun from per-frame input and delayed calls made by name. Each frame
 * reads the trigger, may start a reload or a tap, then rewrites the ammo text. A shot leaves its
 * ray's result in `rayHit`, from which the effects are placed, and schedules both the return of
 * `readyToShoot` and the next shot of its tap. `readyToShoot` and `reloading` are tested where a
 * tap starts, not again for its later shots.
 */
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
// The delayed calls go by these three names, the same ones registerGunSystemTypes binds to the
// methods, so a rename has to change both places.
const engine::Name kShoot("Shoot");
const engine::Name kResetShot("ResetShot");
const engine::Name kReloadFinished("ReloadFinished");

constexpr float kPlayerDamage = 5;

// Where a ray that met nothing ran out; its origin when it had no length or direction.
Vec3 rayEnd(Vec3 origin, Vec3 direction, float range) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length is turned away too; `length <= 0` would
  // let it through to the division.
  if (!(length > 0) || !std::isfinite(range) || range <= 0) return origin;
  // Dividing by the length makes `range` a true distance even though spread leaves the direction
  // unnormalized: (0, 0, 2) with range 10 from the zero point ends at (0, 0, 10).
  return origin + direction / length * range;
}

}  // namespace

void GunSystem1::awake() {
  readyToShoot = true;
  bulletsLeft = magazineSize;
}

void GunSystem1::update() {
  // Input goes before the text, so a round fired in this frame is already off the count shown.
  MyInput();
  if (engine::Text* ammo = text.get()) ammo->text = std::to_string(bulletsLeft) + " / " + std::to_string(magazineSize);
}

void GunSystem1::MyInput() {
  shooting = allowButtonHold ? input().getKey(kMouse0) : input().getKeyDown(kMouse0);
  // Tested before the trigger: when R and the mouse button go down in the same frame, the reload
  // sets `reloading` and the tap below does not start. A full magazine ignores the key.
  if (input().getKeyDown(kR) && bulletsLeft < magazineSize && !reloading) Reload();
  if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
    // Refilled before the call because Shoot counts it down. With 3 shots per tap and 2 rounds
    // left, two shots go out and the empty magazine ends the tap. A `bulletsPerTap` of 0 still
    // fires once, since Shoot tests the count only after firing.
    bulletsShot = bulletsPerTap;
    Shoot();
  }
}

void GunSystem1::Shoot() {
  // Taps overlap when a gun is ready again before its last tap ends; the later shots of the
  // older tap must not draw the magazine below empty.
  if (bulletsLeft <= 0) return;
  readyToShoot = false;
  // The offset is added to the forward vector, so the scatter grows with distance: looking along
  // (0, 0, 1) with a spread of 0.1, a shot lands up to 1 metre aside on each axis at 10 metres.
  const float x = random().range(-spread, spread);
  const float y = random().range(-spread, spread);
  // Without a camera there is no ray to place the hole by: the round is spent all the same.
  if (const SceneObject* cam = fpsCam.get())
    if (castShot(*cam, cam->transform().forward() + Vec3(x, y, 0))) spawnEffects();
  bulletsLeft -= 1;
  bulletsShot -= 1;
  // Timed from each shot, not from the end of the tap: with 0.5 here and 0.1 between shots, three
  // shots go at 0, 0.1 and 0.2 seconds, and the first reset comes at 0.5.
  invoke(kResetShot, timeBetweenShooting);
  if (bulletsShot > 0 && bulletsLeft > 0) invoke(kShoot, timeBetweenShots);
}

bool GunSystem1::castShot(const SceneObject& cam, Vec3 direction) {
  const Vec3 origin = cam.transform().position();
  // The cast turns a mask of -1 into a value with all 32 bits set.
  if (!engine::Physics::raycast(scene(), origin, direction, rayHit, range, static_cast<uint32_t>(whatIsEnemy))) {
    // Wiped first so that no collider or normal from an earlier shot survives a miss; the point is
    // then filled in because spawnEffects puts the hole there.
    rayHit = engine::RayHit{};
    rayHit.point = rayEnd(origin, direction, range);
    return true;
  }
  const SceneObject& hit = rayHit.collider->object();
  engine::log().info("{}", hit.name);
  if (hit.tag != "Player") return true;
  playerhealth* target = hit.getComponent<playerhealth>();
  if (!target) return false;
  // Subtracted before the report, which carries the health that is left: a player at 12 is
  // reported with 5 taken and 7 remaining.
  target->health -= kPlayerDamage;
  reportDamage(*target, kPlayerDamage, target->health, &object());
  return true;
}

void GunSystem1::spawnEffects() {
  // Reads `rayHit.point`, so castShot must have run for this same shot. Hole and flash are
  // independent: a missing template drops only its own effect.
  if (const SceneObject* hole = bulletHoleGraphic.get())
    scene().instantiate(*hole, rayHit.point, engine::quatFromEuler({0, 180, 0}));
  const SceneObject* flash = muzzleFlash.get();
  const SceneObject* muzzle = attackPoint.get();
  if (flash && muzzle) scene().instantiate(*flash, muzzle->transform().position(), engine::Quat(1, 0, 0, 0));
}

void GunSystem1::Reload() {
  // Set at once, so a second R or a new tap is refused until the delayed call clears it.
  reloading = true;
  invoke(kReloadFinished, reloadTime);
}

void GunSystem1::ReloadFinished() {
  reloading = false;
  // Filled outright, with no reserve drawn on: 7 rounds of 30 become 30.
  bulletsLeft = magazineSize;
}

void registerGunSystemTypes(engine::TypeRegistry& registry) {
  registry.add<GunSystem1>("GunSystem1")
      .field("damage", &GunSystem1::damage, "not read: a hit always takes 5")
      .field("timeBetweenShooting", &GunSystem1::timeBetweenShooting, "seconds until the gun is ready again after a shot")
      .field("spread", &GunSystem1::spread, "each shot's direction is offset by up to this along world x and y")
      .field("range", &GunSystem1::range, "metres of the shot ray")
      .field("reloadTime", &GunSystem1::reloadTime, "seconds a reload takes")
      .field("timeBetweenShots", &GunSystem1::timeBetweenShots, "seconds between the shots of one tap")
      .field("magazineSize", &GunSystem1::magazineSize, "rounds in a full magazine")
      .field("bulletsPerTap", &GunSystem1::bulletsPerTap, "shots one trigger pull fires")
      .field("allowButtonHold", &GunSystem1::allowButtonHold, "holding the button keeps firing; off, each press fires once")
      .field("bulletsLeft", &GunSystem1::bulletsLeft, "rounds in the magazine; filled to magazineSize when the gun is created")
      .field("bulletsShot", &GunSystem1::bulletsShot, "shots still to come in the present tap")
      .field("Player", &GunSystem1::Player, "no effect on firing")
      .field("MoveSpeed", &GunSystem1::MoveSpeed, "not read by the gun")
      .field("MaxDist", &GunSystem1::MaxDist, "no effect on firing")
      .field("shooting", &GunSystem1::shooting, "this frame's trigger")
      .field("readyToShoot", &GunSystem1::readyToShoot, "a new shot may start")
      .field("reloading", &GunSystem1::reloading, "a reload is running")
      .field("fpsCam", &GunSystem1::fpsCam, "origin and base direction of the shot ray")
      .field("attackPoint", &GunSystem1::attackPoint, "where the muzzle flash appears")
      .field("whatIsEnemy", &GunSystem1::whatIsEnemy, "layer mask of the shot ray; -1: every layer")
      .field("muzzleFlash", &GunSystem1::muzzleFlash, "template cloned at the attack point by every shot")
      .field("bulletHoleGraphic", &GunSystem1::bulletHoleGraphic, "template cloned where every shot ends")
      .field("camShakeMagnitude", &GunSystem1::camShakeMagnitude, "not read by the gun")
      .field("camShakeDuration", &GunSystem1::camShakeDuration, "seconds; not read by the gun")
      .field("text", &GunSystem1::text, "shows \"bulletsLeft / magazineSize\"")
      .op("MyInput", &GunSystem1::MyInput)
      .op("Shoot", &GunSystem1::Shoot)
      .op("ResetShot", &GunSystem1::ResetShot)
      .op("Reload", &GunSystem1::Reload)
      .op("ReloadFinished", &GunSystem1::ReloadFinished);
}

}  // namespace isledrop
