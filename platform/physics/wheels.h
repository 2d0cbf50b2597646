#pragma once
// Wheels under a rigid body, on Bullet's raycast vehicle: each wheel is a ray from its mount
// down the body's up axis, a spring and damper along that ray, and a tyre whose grip pushes the
// body where the ray meets the ground. The body's own colliders and every trigger are never
// ground.
//
// The owner steps the rig once in every physics step, from its physics-step callback: the
// wheels push the body before the world steps it, as the engine and brakes ask. A body that is
// out of the world (disabled, destroyed) leaves the rig idle; one rebuilt by the world (a
// collider added, its mass changed) gets the wheels put back under it at the next step. A body
// asleep casts no wheel rays; only an engine push wakes it (brakes and steering do not move a
// car at rest).
#include <cstddef>
#include <memory>
#include <span>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody;
class TypeRegistry;

// Where a wheel sits and how big it is.
struct WheelMount {
  Vec3 position{0, 0, 0};   // the top of its suspension, in the body object's frame, metres
  float radius = 0.4f;      // metres
  float restLength = 0.3f;  // the suspension's length unloaded, metres
  bool steered = false;     // turns with the steering
  bool driven = false;      // the engine turns it
};

// How every wheel of a rig springs and grips.
struct Suspension {
  float stiffness = 30;             // spring force per metre of compression, per kilogram of the body
  float compressionDamping = 4.4f;  // damping while the spring shortens, per kilogram
  float relaxationDamping = 2.3f;   // damping while it lengthens, per kilogram
  float maxTravel = 0.5f;           // metres the wheel moves from its rest length, either way
  float maxForce = 30000;           // newtons one spring pushes at most
  float grip = 2;                   // the tyre's friction: its largest push per unit of its load
  // How much of the tyres' sideways push rolls the body: 0 never, 1 as a real car would.
  float rollInfluence = 0.1f;
};

// One wheel as the last step left it.
struct WheelContact {
  bool grounded = false;       // its ray met the ground
  float suspensionLength = 0;  // metres; the rest length while in the air
  Vec3 point{0, 0, 0};         // where the tyre meets the ground (the ray's end in the air)
};

class WheelRig {
 public:
  WheelRig();
  ~WheelRig();
  WheelRig(const WheelRig&) = delete;
  WheelRig& operator=(const WheelRig&) = delete;

  // Puts these wheels under `body`, in place of any before, each at rest with no force.
  void mount(Rigidbody& body, std::span<const WheelMount> wheels, const Suspension& suspension);
  size_t size() const;

  // What wheel `i` does from the next step on: the engine's push along the ground (newtons,
  // negative backwards), the brake's (newtons; an engine push wins over it) and the steering
  // (degrees, positive turns right).
  void drive(size_t i, float engineForce, float brakeForce, float steerDegrees);

  // Casts the wheel rays and pushes the body for a physics step of `dt` seconds.
  void step(float dt);

  // Grounded false for a wheel out of range.
  WheelContact contact(size_t i) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

void registerWheelTypes(TypeRegistry& registry);

}  // namespace engine
