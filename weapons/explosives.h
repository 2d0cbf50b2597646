#pragma once
// The projectiles that explode: `Grenadepla` when its fuse runs out, `HYDROGENBOMBBLAST` and
// `RPG7` on their first contact. A blast clones the projectile's effect, then visits every
// collider in its radius: one whose object has a rigid body pushes that body away, one whose
// object has the kind of health the projectile hurts (the player's for the grenade and the
// bomb, HealthManager for the rocket) takes the damage off it. A target built of several
// colliders is thus pushed and hurt once per collider. Then the projectile is removed.
// They act by themselves once cloned: launchers only throw them (weapons/launch.h).
#include "platform/core/component.h"

namespace isledrop {

class Grenadepla : public engine::Component {
 public:
  float delay = 5;                          // fuse
  float countdown = 0;                      // what is left of the fuse; set from it before the first frame
  bool exploded = false;                    // a grenade blasts once
  engine::Ref<engine::SceneObject> gfire;   // explosion effect template
  float range = 5;                          // blast radius
  float force = 700;                        // explosion force
  float damage = 0;                         // taken from each playerhealth in range
  engine::Ref<engine::SceneObject> player;  // "remy", whose sound board plays the blast

  void explode();

  void start() override { countdown = delay; }
  void update() override;
};

class HYDROGENBOMBBLAST : public engine::Component {
 public:
  float delayr = 2;        // a fuse nothing reads: the first contact sets the bomb off
  float countdownr = 0;    // runs down, read by nothing
  bool explodedr = false;  // the first contact has set it off; later contacts do nothing
  engine::Ref<engine::SceneObject> PF;
  float ranger = 5;
  float forcer = 700;
  float damager = 0;  // taken from each playerhealth in range
  engine::Ref<engine::SceneObject> player;

  void explodep();

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

class RPG7 : public engine::Component {
 public:
  float delayr = 2;
  float countdownr = 0;    // read by nothing
  bool explodedr = false;  // as the bomb's
  engine::Ref<engine::SceneObject> PF;
  float ranger = 5;
  float forcer = 700;
  float damager = 0;  // taken from each HealthManager in range
  engine::Ref<engine::SceneObject> player;

  void explodep();

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace isledrop
