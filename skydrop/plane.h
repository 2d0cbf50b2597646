#pragma once
// The plane phase of a match. `planechalano` flies the plane along its own x axis; the riding
// character, a child of the plane, goes with it. `mapopener` is the phase's clock: the dive
// button shows when its countdown runs out, the player is thrown out 11 seconds later unless
// they dived already, and the plane is removed at 50 seconds. It also opens and closes the map.
#include "platform/core/component.h"

namespace isledrop {

class planechalano : public engine::Component {
 public:
  float planespeed = 0;  // units per second along the plane's own x axis

  void update() override;
};

class mapopener : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> map;  // the full-screen map
  bool isipen = false;                   // the map is open
  // seconds until the dive button shows; keeps running below 0, which times the rest of the phase
  float divebtnopener = 0;
  engine::Ref<engine::SceneObject> divebtn;  // the dive button
  bool dive = false;                         // the dive button has been shown
  engine::Ref<engine::SceneObject> smoke;    // shown with the dive button
  engine::Ref<engine::SceneObject> fire;     // shown with the dive button, hidden by audd
  engine::Ref<engine::SceneObject> plane;    // the plane, destroyed at the end of the phase
  bool hassetjump = false;                   // the player has left the plane (set by audd)
  bool hassetacttodestry = false;            // the plane has been destroyed
  engine::Ref<engine::SceneObject> a;        // carries the gunpick that plays the exit
  engine::Ref<engine::SceneObject> b;        // the plane object whose children (the rider) are released
  engine::Ref<engine::SceneObject> c;        // carries the ThirdPersonCamera that takes the far view
  engine::Ref<engine::SceneObject> mapcam;   // the camera that draws the map

  // The map button: opens the map with its camera, or closes both.
  void openorclosemap();
  void audd();
  // The dive button: the same exit the clock forces later. Once the player is out (`hassetjump`)
  // it does nothing, so the way down is never restarted.
  void leaveplane();

  void update() override;

 private:
  void showDiveButton();
  void forceExit();
  // Exit effects, the rider let go where it is, the far view; audd marks the player out.
  void exitPlane();
  void removePlane();
};

void registerPlaneTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
