/*
 * Runs the plane phase off one falling number. `divebtnopener` is not reset here: zero shows the
 * dive button, and the later steps are negative marks on the same count. From a start value of 5,
 * the button shows at 5 s, the forced exit comes at 16 s and the plane goes at 55 s. Each step has
 * a flag against running again; `hassetjump` is shared by the dive button and the clock, so
 * whichever comes first makes the exit.
 */
#include "skydrop/plane.h"

#include "camera/third_person_camera.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "skydrop/gunpick.h"

namespace isledrop {

namespace {
// Seconds after the dive button shows.
constexpr float kForcedExit = 11;
// Counted from the same zero, so 39 s after the forced exit. It must stay the larger of the two,
// so that the rider is released before the plane is destroyed.
constexpr float kPlaneRemoval = 50;
}  // namespace

void planechalano::update() { transform().translate({planespeed * time().deltaTime(), 0, 0}); }

// A frame long enough to pass several times runs each of their steps, in clock order.
void mapopener::update() {
  divebtnopener -= time().deltaTime();
  if (divebtnopener <= 0 && !dive) showDiveButton();
  if (divebtnopener <= -kForcedExit && !hassetjump) forceExit();
  if (divebtnopener <= -kPlaneRemoval && !hassetacttodestry) removePlane();
}

void mapopener::showDiveButton() {
  engine::setActive(divebtn, true);
  engine::setActive(smoke, true);
  engine::setActive(fire, true);
  dive = true;
}

void mapopener::forceExit() {
  engine::setActive(divebtn, true);
  hassetjump = true;
  exitPlane();
}

void mapopener::leaveplane() {
  if (hassetjump) return;
  exitPlane();
}

// An empty reference skips its own step only. `audd` runs regardless, so the exit counts as made
// and is not tried again.
void mapopener::exitPlane() {
  if (gunpick* effects = engine::componentOn<gunpick>(a)) effects->planedetach();
  if (engine::SceneObject* carrier = b.get()) carrier->releaseChildren();
  if (ThirdPersonCamera* camera = engine::componentOn<ThirdPersonCamera>(c)) camera->planep();
  audd();
}

// Also an op: called alone it marks the player out, and from then on neither `leaveplane` nor the
// clock makes the exit.
void mapopener::audd() {
  engine::setActive(fire, false);
  hassetjump = true;
}

void mapopener::removePlane() {
  if (engine::SceneObject* p = plane.get()) scene().destroy(*p);
  // Set even when `plane` is empty, or the step would come round again every frame.
  hassetacttodestry = true;
}

void mapopener::openorclosemap() {
  // Flipped once and then given to both, so the map and its camera always get the same state.
  isipen = !isipen;
  engine::setActive(map, isipen);
  engine::setActive(mapcam, isipen);
}

void registerPlaneTypes(engine::TypeRegistry& registry) {
  registry.add<planechalano>("planechalano")
      .field("planespeed", &planechalano::planespeed, "units per second along the plane's own x axis");
  registry.add<mapopener>("mapopener")
      .field("map", &mapopener::map, "the full-screen map")
      .field("isipen", &mapopener::isipen, "the map is open")
      .field("divebtnopener", &mapopener::divebtnopener,
             "seconds until the dive button shows; keeps running below 0, which times the rest of the phase")
      .field("divebtn", &mapopener::divebtn, "the dive button")
      .field("dive", &mapopener::dive, "the dive button has been shown")
      .field("smoke", &mapopener::smoke, "shown with the dive button")
      .field("fire", &mapopener::fire, "shown with the dive button, hidden by audd")
      .field("plane", &mapopener::plane, "the plane, destroyed at the end of the phase")
      .field("hassetjump", &mapopener::hassetjump, "the player has left the plane (set by audd)")
      .field("hassetacttodestry", &mapopener::hassetacttodestry, "the plane has been destroyed")
      .field("a", &mapopener::a, "carries the gunpick that plays the exit")
      .field("b", &mapopener::b, "the plane object whose children (the rider) are released")
      .field("c", &mapopener::c, "carries the ThirdPersonCamera that takes the far view")
      .field("mapcam", &mapopener::mapcam, "the camera that draws the map")
      .op("openorclosemap", &mapopener::openorclosemap)
      .op("audd", &mapopener::audd)
      .op("leaveplane", &mapopener::leaveplane);
}

}  // namespace isledrop
