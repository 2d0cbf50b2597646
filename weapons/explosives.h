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
  float delay = 5;                          // fuse, seconds
  float countdown = 0;                      // seconds left of the fuse; set from it before the first frame
  bool exploded = false;                    // a grenade blasts once
  engine::Ref<engine::SceneObject> gfire;   // explosion effect template
  float range = 5;                          // blast radius, m
  float force = 700;                        // explosion force at the centre, fading to 0 at the radius
  float damage = 0;                         // taken from a playerhealth per collider of its object in range
  engine::Ref<engine::SceneObject> player;  // "remy", looked up every frame: its sound board plays the blast

  void explode();

  void start() override { countdown = delay; }
  void update() override;
};

class HYDROGENBOMBBLAST : public engine::Component {
 public:
  float delayr = 2;                         // a fuse nothing reads: the first contact sets the bomb off
  float countdownr = 0;                     // runs down from delayr, read by nothing
  bool explodedr = false;                   // the first contact has set it off; later contacts do nothing
  engine::Ref<engine::SceneObject> PF;      // explosion effect template
  float ranger = 5;                         // blast radius, m
  float forcer = 700;                       // explosion force at the centre, fading to 0 at the radius
  float damager = 0;                        // taken from a playerhealth per collider of its object in range
  engine::Ref<engine::SceneObject> player;  // "remy", looked up every frame: its sound board plays the blast

  void explodep();

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

class RPG7 : public engine::Component {
 public:
  float delayr = 2;                         // a fuse nothing reads: the first contact sets the rocket off
  float countdownr = 0;                     // set from delayr, read by nothing
  bool explodedr = false;                   // the first contact has set it off; later contacts do nothing
  engine::Ref<engine::SceneObject> PF;      // explosion effect template
  float ranger = 5;                         // blast radius, m
  float forcer = 700;                       // explosion force at the centre, fading to 0 at the radius
  float damager = 0;                        // taken from a HealthManager per collider of its object in range
  engine::Ref<engine::SceneObject> player;  // "remy", looked up before the first frame: its sound board plays the blast

  void explodep();

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

// The grenade, the bomb and the rocket.
void registerExplosiveTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
